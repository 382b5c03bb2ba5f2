#pragma once
// An allocator for objects made and dropped all the time (timer and tween
// records): a freed block goes to a per-thread list for its type and is handed
// out again, so a warm frame does not reach the heap. The lists only grow to
// the most blocks in use at once; they are freed when the thread ends. A block
// freed after that (by an object in a static that outlives the thread's
// lists) goes straight back to the heap.

#include <cstddef>
#include <memory>
#include <vector>

namespace plat {

template <typename T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n != 1 || listsGone()) return std::allocator<T>().allocate(n);
        auto& spare = spareBlocks().blocks;
        if (!spare.empty()) {
            T* block = spare.back();
            spare.pop_back();
            return block;
        }
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* block, std::size_t n) {
        if (n == 1 && !listsGone()) {
            spareBlocks().blocks.push_back(block);
        } else {
            std::allocator<T>().deallocate(block, n);
        }
    }

    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }

private:
    struct Spare {
        std::vector<T*> blocks;
        ~Spare() {
            for (T* block : blocks) std::allocator<T>().deallocate(block, 1);
            listsGone() = true;
        }
    };
    // Trivially destructible, so still readable after the lists are gone.
    static bool& listsGone() {
        static thread_local bool gone = false;
        return gone;
    }
    static Spare& spareBlocks() {
        static thread_local Spare spare;
        return spare;
    }
};

}  // namespace plat
