#pragma once
// Animations: timelines of keys that pose a skeleton at a time. Bone keys are
// relative to the setup pose (rotation and translation added, scale
// multiplied); slot colours, attachments, IK mixes, mesh deforms and the draw
// order are absolute; events fire when the time passes their key.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/curve.h"
#include "platform/skeleton/skeleton.h"

namespace plat::skel {

struct Event {
    const EventData* data = nullptr;
    double time = 0;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton at `time`; event timelines report the keys in
    // (lastTime, time] into `events`.
    virtual void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const = 0;
    virtual double duration() const = 0;
};

// Keys of N numbers each, with the curve from every key to the next.
template <int N>
struct CurveKeys {
    std::vector<double> times;
    std::vector<std::array<double, N>> values;
    std::vector<Curve> curves;

    void add(double time, std::array<double, N> value, Curve curve) {
        times.push_back(time);
        values.push_back(value);
        curves.push_back(curve);
    }
    double duration() const { return times.empty() ? 0 : times.back(); }
    // Nothing before the first key; else the values at `time`.
    std::optional<std::array<double, N>> sample(double time) const;
    // The key in force at `time` (the last one at or before it), or -1.
    int keyAt(double time) const;
};

enum class BoneProperty { Rotate, Translate, Scale };

class BoneTimeline : public Timeline {
public:
    BoneTimeline(int bone, BoneProperty property) : bone_(bone), property_(property) {}
    CurveKeys<2>& keys() { return keys_; }  // rotate uses the first number only
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return keys_.duration(); }

private:
    int bone_;
    BoneProperty property_;
    CurveKeys<2> keys_;
};

class FlipTimeline : public Timeline {
public:
    FlipTimeline(int bone, bool horizontal) : bone_(bone), horizontal_(horizontal) {}
    void add(double time, bool flip) { keys_.add(time, {flip ? 1.0 : 0.0}, Curve::stepped()); }
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return keys_.duration(); }

private:
    int bone_;
    bool horizontal_;
    CurveKeys<1> keys_;
};

class ColorTimeline : public Timeline {
public:
    explicit ColorTimeline(int slot) : slot_(slot) {}
    CurveKeys<4>& keys() { return keys_; }
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return keys_.duration(); }

private:
    int slot_;
    CurveKeys<4> keys_;
};

class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : slot_(slot) {}
    // An empty name clears the slot.
    void add(double time, std::string name);
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return keys_.duration(); }

private:
    int slot_;
    CurveKeys<0> keys_;
    std::vector<std::string> names_;
};

class IkTimeline : public Timeline {
public:
    explicit IkTimeline(int ik) : ik_(ik) {}
    // Values: mix, bend direction (held from each key to the next).
    CurveKeys<2>& keys() { return keys_; }
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return keys_.duration(); }

private:
    int ik_;
    CurveKeys<2> keys_;
};

// Mesh deform of one attachment in one slot; applies only while the slot shows it.
class DeformTimeline : public Timeline {
public:
    DeformTimeline(int slot, AttachmentPtr attachment) : slot_(slot), attachment_(std::move(attachment)) {}
    void add(double time, std::vector<double> vertices, Curve curve);
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return keys_.duration(); }

private:
    int slot_;
    AttachmentPtr attachment_;
    CurveKeys<0> keys_;
    std::vector<std::vector<double>> frames_;
};

class DrawOrderTimeline : public Timeline {
public:
    // An empty order is the setup order.
    void add(double time, std::vector<int> order);
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return keys_.duration(); }

private:
    CurveKeys<0> keys_;
    std::vector<std::vector<int>> orders_;
};

class EventTimeline : public Timeline {
public:
    void add(Event event);
    void apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const override;
    double duration() const override { return events_.empty() ? 0 : events_.back().time; }

private:
    std::vector<Event> events_;  // by time
};

class Animation {
public:
    explicit Animation(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    double duration() const { return duration_; }

    void add(std::unique_ptr<Timeline> timeline);
    // Poses the skeleton at `time`; a looping animation wraps both times into
    // its duration, and events between them are reported.
    void apply(Skeleton& skeleton, double lastTime, double time, bool loop, std::vector<Event>* events) const;

private:
    std::string name_;
    double duration_ = 0;
    std::vector<std::unique_ptr<Timeline>> timelines_;
};

}  // namespace plat::skel
