/*
 * Passes each recorded line to the process-wide listener, if set, and then to the record file, if
 * open.
 */
#include "platform/app/recorder.h"

#include <stdexcept>

#include "platform/app/record_listener.h"

namespace plat {

namespace {

// A function-local static is built on first use, so a listener can be set even during static
// initialisation.
std::function<void(const std::string&)>& recordListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

}  // namespace

void setRecordListener(std::function<void(const std::string& line)> listener) {
    recordListener() = std::move(listener);
}

void Recorder::open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot create the record file " + path);
}

void Recorder::record(const std::string& kind, const std::string& text) {
    if (recordListener()) recordListener()(kind + ' ' + text);
    if (!out_.is_open()) return;
    out_ << kind << ' ' << text << '\n';
    out_.flush();
}

}  // namespace plat
