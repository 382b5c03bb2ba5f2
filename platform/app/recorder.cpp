#include "platform/app/recorder.h"

#include <stdexcept>

namespace plat {

void Recorder::open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot create the record file " + path);
}

void Recorder::record(const std::string& kind, const std::string& text) {
    if (!out_.is_open()) return;
    out_ << kind << ' ' << text << '\n';
    out_.flush();
}

}  // namespace plat
