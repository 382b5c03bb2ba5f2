// One frame of 100 skeletons of 30 bones each: advance, pose (with an IK
// and Bezier keys on every bone), update the meshes and draw them onto a
// canvas that only takes the triangles. Reported as a share of the 16.7 ms
// frame budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/display/canvas.h"
#include "platform/display/texture.h"
#include "platform/json/json_util.h"
#include "platform/skeleton/skeleton_json.h"
#include "platform/skeleton/skeleton_node.h"

namespace {

// One benchmark iteration poses and draws this many skeletons, so time grows with the product of
// the two: 100 × 30 gives 3,000 chain bones a frame.
constexpr int kSkeletons = 100;
constexpr int kBones = 30;
// In nanoseconds, about 16,666,667, because the elapsed time is also taken in nanoseconds before
// the two are divided.
constexpr double kFrameBudgetNs = 1e9 / 60;

// A chain of bones, each with a slot showing a region, every bone rotating.
std::string thirtyBoneSkeleton() {
    plat::Json bones = plat::Json::array(), slots = plat::Json::array(), skin = plat::Json::object();
    plat::Json timelines = plat::Json::object();
    bones.push_back({{"name", "b0"}, {"length", 20}});
    for (int i = 1; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        // x 20 equals the parent's length, so each bone starts at the tip of the one before it.
        bones.push_back(
            {{"name", name}, {"parent", "b" + std::to_string(i - 1)}, {"x", 20}, {"length", 20}, {"rotation", 5}});
    }
    for (int i = 0; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        slots.push_back({{"name", "s" + name}, {"bone", name}, {"attachment", "part"}});
        skin["s" + name] = {{"part", {{"x", 10}, {"width", 20}, {"height", 8}}}};
        // The angle runs 0, 20, 0 over one second, so the first and last keys agree and the looped
        // animation has no jump. Only the first key names a curve, which shapes the half second up
        // to the second key.
        timelines[name] = {{"rotate", plat::Json::array({{{"time", 0}, {"angle", 0}, {"curve", {0.25, 0, 0.75, 1}}},
                                                         {{"time", 0.5}, {"angle", 20}},
                                                         {{"time", 1}, {"angle", 0}}})}};
    }
    // The IK target stands outside the chain: no parent, slot or timeline. It makes 31 bones in
    // the file and is not counted in kBones.
    bones.push_back({{"name", "goal"}, {"x", 200}, {"y", 100}});
    // The IK names b28 and b29 literally, the last two bones of a 30-bone chain. Changing kBones
    // means changing these names too; below 30 they would point at bones that do not exist.
    plat::Json root = {{"bones", bones},
                       {"slots", slots},
                       {"ik", plat::Json::array({{{"name", "reach"}, {"bones", {"b28", "b29"}}, {"target", "goal"}}})},
                       {"skins", {{"default", skin}}},
                       {"animations", {{"sway", {{"bones", timelines}}}}}};
    return root.dump();
}

class NullCanvas : public plat::Canvas {
public:
    void drawTriangles(const plat::DrawState&, const plat::Vertex*, std::size_t vertexCount, const std::uint16_t*,
                       std::size_t) override {
        // Adding up the counts gives the drawing a result that the benchmark can hold on to at the
        // end.
        vertices += vertexCount;
    }
    std::size_t vertices = 0;
};

void SkeletonsOneFrame(benchmark::State& state) {
    auto data = plat::skel::parseSkeleton(thirtyBoneSkeleton(), 1, "bench");
    auto texture = std::make_shared<plat::Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    auto stage = plat::make<plat::Group>();
    std::vector<std::shared_ptr<plat::skel::SkeletonNode>> nodes;
    for (int i = 0; i < kSkeletons; ++i) {
        // Each its own data, as every game skeleton loads its own file.
        auto node = plat::make<plat::skel::SkeletonNode>(
            plat::skel::parseSkeleton(thirtyBoneSkeleton(), 1, "bench"),
            [&](const std::string&) { return plat::skel::AttachmentImage{texture}; });
        node->setAnimation("sway", true);
        // Start times are spread from 0 to 0.99 s across the one-second loop, so the skeletons
        // hold different poses: number 50 starts at 0.5 s, on the middle key.
        node->update(i * 0.01);
        stage->insert(node);
        nodes.push_back(node);
    }
    NullCanvas canvas;
    plat::DrawContext context;
    context.canvas = &canvas;
    // Read after the set-up, so parsing and building the nodes stay out of the ratio.
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (auto& node : nodes) node->update(1.0 / 60);
        stage->render(context);
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    // Averaged over the iterations: 5,000,000 ns a frame would report a ratio of 0.3.
    double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["frame_budget_ratio"] = perFrame / kFrameBudgetNs;
    benchmark::DoNotOptimize(canvas.vertices);
}
BENCHMARK(SkeletonsOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
