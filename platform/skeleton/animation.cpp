/*
 * Poses a skeleton from keyed timelines. Animation::apply folds the times into the loop and runs
 * its timelines in turn; they find the current key through CurveKeys and write into the skeleton's
 * bones, slots, constraints or draw order. Before its first key a timeline leaves its target
 * alone, except that attachments and events also handle a loop that has wrapped, seen as lastTime
 * > time. Key times must ascend, since they are searched by bisection.
 */
#include "platform/skeleton/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/skeleton/angle.h"

namespace plat::skel {

template <int N>
int CurveKeys<N>::keyAt(double time) const {
    if (times.empty() || time < times.front()) return -1;
    // Finds the first key later than time; the one before it is current. With keys at 0, 1 and 2,
    // time 1 finds index 2 and returns 1, so a key holds from its exact time on.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

template <int N>
std::optional<std::array<double, N>> CurveKeys<N>::sample(double time) const {
    int key = keyAt(time);
    if (key < 0) return std::nullopt;
    // The last key has nothing to blend towards, so its value holds from then on.
    if (key + 1 >= static_cast<int>(times.size())) return values[key];
    double span = times[key + 1] - times[key];
    // With keys 10 at time 1 and 20 at time 3, time 2 gives the curve 0.5; if the curve returns
    // 0.5, the result is 15. The span test avoids dividing by zero.
    double percent = curves[key].apply(span > 0 ? (time - times[key]) / span : 1);
    std::array<double, N> result{};
    for (int i = 0; i < N; ++i) result[i] = values[key][i] + (values[key + 1][i] - values[key][i]) * percent;
    return result;
}

// The member bodies are in this source file, so a size used elsewhere has to be instantiated here
// or it will not link.
template struct CurveKeys<0>;
template struct CurveKeys<1>;
template struct CurveKeys<2>;
template struct CurveKeys<4>;

void BoneTimeline::apply(Skeleton& skeleton, double, double time, std::vector<Event>*) const {
    Bone& bone = skeleton.bones()[bone_];
    if (property_ == BoneProperty::Rotate) {
        // Rotation takes the short way round between two keys.
        int key = keys_.keyAt(time);
        if (key < 0) return;
        double angle = keys_.values[key][0];
        if (key + 1 < static_cast<int>(keys_.times.size())) {
            double span = keys_.times[key + 1] - keys_.times[key];
            double percent = keys_.curves[key].apply(span > 0 ? (time - keys_.times[key]) / span : 1);
            // From 170 to -170 the difference of -340 wraps to 20, so half way is 180 and not 0.
            angle += wrapDegrees(keys_.values[key + 1][0] - angle) * percent;
        }
        bone.rotation = wrapDegrees(bone.data->rotation + angle);
        return;
    }
    auto value = keys_.sample(time);
    if (!value) return;
    if (property_ == BoneProperty::Translate) {
        // Keys hold offsets from the setup pose, so applying the same time twice does not add up.
        bone.x = bone.data->x + (*value)[0];
        bone.y = bone.data->y + (*value)[1];
    } else {
        // Scale keys are factors on the setup scale: 1 leaves it as it was.
        bone.scaleX = bone.data->scaleX * (*value)[0];
        bone.scaleY = bone.data->scaleY * (*value)[1];
    }
}

void FlipTimeline::apply(Skeleton& skeleton, double, double time, std::vector<Event>*) const {
    int key = keys_.keyAt(time);
    if (key < 0) return;
    Bone& bone = skeleton.bones()[bone_];
    (horizontal_ ? bone.flipX : bone.flipY) = keys_.values[key][0] != 0;
}

void ColorTimeline::apply(Skeleton& skeleton, double, double time, std::vector<Event>*) const {
    auto value = keys_.sample(time);
    if (!value) return;
    auto& v = *value;
    skeleton.slots()[slot_].color =
        Color{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
}

void AttachmentTimeline::add(double time, std::string name) {
    // names_ runs parallel to the keys, so both must grow together, in time order.
    keys_.add(time, {}, Curve::stepped());
    names_.push_back(std::move(name));
}

void AttachmentTimeline::apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>*) const {
    int key = keys_.keyAt(time);
    // Wrapped round to before the first key: the slot keeps the last key's attachment.
    if (key < 0 && lastTime > time) key = static_cast<int>(names_.size()) - 1;
    // Also covers a timeline without keys, where the wrapped case gives 0 - 1 = -1.
    if (key < 0) return;
    const std::string& name = names_[key];
    Slot& slot = skeleton.slots()[slot_];
    // An empty name is a key that clears the slot.
    slot.setAttachment(name.empty() ? nullptr : skeleton.attachment(slot_, name));
}

void IkTimeline::apply(Skeleton& skeleton, double, double time, std::vector<Event>*) const {
    auto value = keys_.sample(time);
    if (!value) return;
    IkConstraint& ik = skeleton.iks()[ik_];
    ik.mix = (*value)[0];
    // The mix is blended, but the bend direction is taken whole from the current key. keyAt cannot
    // give -1 here, because sample found a value.
    ik.bendDirection = static_cast<int>(keys_.values[keys_.keyAt(time)][1]);
}

void DeformTimeline::add(double time, std::vector<double> vertices, Curve curve) {
    keys_.add(time, {}, curve);
    frames_.push_back(std::move(vertices));
}

void DeformTimeline::apply(Skeleton& skeleton, double, double time, std::vector<Event>*) const {
    Slot& slot = skeleton.slots()[slot_];
    // The vertices belong to one attachment; if the slot shows another, its deform is left
    // untouched.
    if (slot.attachment != attachment_) return;
    int key = keys_.keyAt(time);
    if (key < 0) return;
    const auto& from = frames_[key];
    if (key + 1 >= static_cast<int>(frames_.size())) {
        slot.deform = from;
        return;
    }
    const auto& to = frames_[key + 1];
    double span = keys_.times[key + 1] - keys_.times[key];
    double percent = keys_.curves[key].apply(span > 0 ? (time - keys_.times[key]) / span : 1);
    slot.deform.resize(from.size());
    // Both frames must have the same length, as to is read at every index of from.
    for (std::size_t i = 0; i < from.size(); ++i) slot.deform[i] = from[i] + (to[i] - from[i]) * percent;
}

void DrawOrderTimeline::add(double time, std::vector<int> order) {
    keys_.add(time, {}, Curve::stepped());
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, double, double time, std::vector<Event>*) const {
    int key = keys_.keyAt(time);
    if (key < 0) return;
    auto& drawOrder = skeleton.drawOrder();
    // An empty order stands for the setup order: 0, 1, 2 and so on.
    if (orders_[key].empty()) {
        for (std::size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = static_cast<int>(i);
    } else {
        drawOrder = orders_[key];
    }
}

void EventTimeline::add(Event event) {
    // upper_bound puts an event after those with the same time, so ties fire in the order they
    // were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](double time, const Event& e) { return time < e.time; });
    events_.insert(at, std::move(event));
}

void EventTimeline::apply(Skeleton& skeleton, double lastTime, double time, std::vector<Event>* events) const {
    if (!events) return;
    if (lastTime > time) {
        // Wrapped round a loop: the rest of the old cycle, then the new one from its start.
        apply(skeleton, lastTime, std::numeric_limits<double>::max(), events);
        // With lastTime 0.9 and time 0.1, the call above reports events after 0.9; -1 then lets
        // those from 0 up to 0.1 through, including one at exactly 0.
        lastTime = -1;
    }
    for (const auto& event : events_) {
        // The start is excluded and the end included, so an event on the border of two successive
        // steps fires once.
        if (event.time > lastTime && event.time <= time) events->push_back(event);
    }
}

void Animation::add(std::unique_ptr<Timeline> timeline) {
    duration_ = std::max(duration_, timeline->duration());
    timelines_.push_back(std::move(timeline));
}

void Animation::apply(Skeleton& skeleton, double lastTime, double time, bool loop, std::vector<Event>* events) const {
    if (loop && duration_ > 0) {
        time = std::fmod(time, duration_);
        // In a loop of 2, a step from 1.9 to 2.1 becomes 1.9 to 0.1, the wrap the timelines look
        // for. A negative lastTime is kept, so events at 0 can fire on the first step.
        if (lastTime > 0) lastTime = std::fmod(lastTime, duration_);
    }
    // Timelines run in the order added; where two write the same value, the later one wins.
    for (const auto& timeline : timelines_) timeline->apply(skeleton, lastTime, time, events);
}

}  // namespace plat::skel
