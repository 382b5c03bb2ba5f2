/*
 * Passes a load failure to the sink the first time its path is seen, with the set insertion as the
 * test.
 */
#include "platform/audio/missing_files.h"

#include <cstdio>

namespace plat {

MissingFiles::MissingFiles(Sink sink) : sink_(std::move(sink)) {
    if (!sink_) sink_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

void MissingFiles::report(const std::string& path) {
    if (!reported_.insert(path).second) return;
    sink_("audio: cannot load " + path);
}

}  // namespace plat
