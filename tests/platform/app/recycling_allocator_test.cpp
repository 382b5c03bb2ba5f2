#include "platform/app/recycling_allocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace plat {
namespace {

// A thread's block lists end with the thread; an object that outlives them
// (here one made before them, so ended after them) still frees its block.
TEST(RecyclingAllocator, ABlockFreedAfterTheThreadsListsAreGoneGoesToTheHeap) {
    std::thread([] {
        struct Holder {
            std::shared_ptr<int> held;
            ~Holder() { held.reset(); }
        };
        static thread_local Holder holder;
        holder.held = std::allocate_shared<int>(RecyclingAllocator<int>(), 7);
        auto recycled = std::allocate_shared<int>(RecyclingAllocator<int>(), 1);
        recycled.reset();  // the lists now hold a block
        EXPECT_EQ(*holder.held, 7);
    }).join();
}

}  // namespace
}  // namespace plat
