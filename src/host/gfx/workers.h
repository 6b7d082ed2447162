#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

/// A few threads that rasterise side by side. They live as long as their owner, so that no frame waits for one to
/// start.
class Workers {
    struct Batch;

public:
    /// Calls handed out by `start`, which run while the caller does other work.
    class Started {
    public:
        Started();
        Started(Started&& other) noexcept;
        /// Waits for the calls that it held first, as the destructor does.
        Started& operator=(Started&& other) noexcept;
        /// Waits for the calls, as `finish` does, but throws nothing: a fault elsewhere is ending the work already.
        ~Started();
        /// Returns when every call has ended; the caller runs what is left meanwhile. The first exception of a call is
        /// thrown again here.
        void finish();

    private:
        friend class Workers;
        Workers* _workers = nullptr;
        std::unique_ptr<Batch> _batch;
    };

    /// As many as the processor runs at once, up to `most`, counting the thread that hands out the work. Each thread
    /// runs `atEnd`, when given, as it ends: libraries keep state for each thread that they cannot free by themselves.
    explicit Workers(unsigned most, void (*atEnd)() = nullptr);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// Calls `task` with each number below `count`, side by side, and returns when all calls have ended. The caller
    /// takes part, and so may a task: it may call `forEach` itself. The caller runs none of the work handed out before,
    /// which would hold it up. The first exception of a call is thrown again here.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& task);
    /// Calls `task` with the first row and the number of rows of each band of `bandRows` rows that together cover
    /// `rows` rows, side by side, as `forEach` does; the last band may be shorter.
    void forEachBand(int rows, int bandRows, const std::function<void(int first, int count)>& task);
    /// Hands out the calls of `forEachBand` to the threads and returns at once. Calls handed out later, by
    /// `forEach` too, are run first.
    Started startBands(int rows, int bandRows, std::function<void(int first, int count)> task);

private:
    /// Runs one call of a batch that has some left, of the one handed out last, unless that came before `from`. Needs
    /// the lock, and gives it up while the call runs.
    bool runOne(std::unique_lock<std::mutex>& hold, const Batch* from = nullptr);
    /// Puts the batch on top of those handed out, numbered. Needs the lock.
    void handOut(Batch& batch);
    void serve();

    std::mutex _lock;
    std::condition_variable _changed;
    /// Last on top; in the order in which they were handed out, which their numbers count.
    std::vector<Batch*> _batches;
    std::size_t _handedOut = 0;
    bool _stopping = false;
    void (*_atEnd)();
    std::vector<std::jthread> _threads;
};

/// Call first in `main`, before any thread starts. Pictures are large, short-lived and rasterised on several threads:
/// a heap for each thread would keep a share of them, and pieces of them would lie between what lives on. So all
/// threads share one heap, and blocks the size of a picture are mapped on their own and handed back when freed. Freed
/// blocks are merged at once, so that no later allocation has a pile of them to merge.
void keepPicturesOffTheHeap();
/// Hands back to the system the pages of the heap that nothing holds any more. Freed pieces of pictures smaller than a
/// mapped block stay with the process otherwise, up to the cache's whole budget. It takes a millisecond or two.
void giveBackFreedMemory();

}  // namespace velmora
