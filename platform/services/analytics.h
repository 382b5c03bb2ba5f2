#pragma once
// Usage analytics: one screen view per reported path. The desktop sends
// nothing; both stand-ins keep the paths so a developer or a test can look.

#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace plat {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // The service's settings record (tracking ids, application id, ...).
    virtual void init(const Json& config) = 0;
    virtual void screenView(const std::string& path) = 0;
};

class RecordingAnalytics : public AnalyticsService {
public:
    void init(const Json& settings) override { config = settings; }
    void screenView(const std::string& path) override { views.push_back(path); }

    Json config;
    std::vector<std::string> views;
};

using DesktopAnalytics = RecordingAnalytics;
using FakeAnalytics = RecordingAnalytics;

}  // namespace plat
