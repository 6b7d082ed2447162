#include "host/gfx/workers.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <exception>
#include <utility>

namespace velmora {
namespace {

/// A picture of 256 by 256 pixels.
constexpr int kLargeBlock = 256 * 1024;

}  // namespace

struct Workers::Batch {
    const std::function<void(std::size_t)>* task;
    std::size_t count;
    /// Of calls handed out by `start`, the task, which the batch keeps.
    std::function<void(std::size_t)> kept;
    std::size_t next = 0;
    std::size_t ended = 0;
    std::exception_ptr error;
    /// How many were handed out before it.
    std::size_t number = 0;
};

Workers::Workers(unsigned most, void (*atEnd)()) : _atEnd(atEnd) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, std::max(most, 1u)) - 1;
    for (unsigned i = 0; i < threads; ++i) _threads.emplace_back([this] { serve(); });
}

Workers::~Workers() {
    {
        const std::scoped_lock hold(_lock);
        _stopping = true;
    }
    _changed.notify_all();
}

void Workers::forEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    Batch batch{.task = &task, .count = count};
    std::unique_lock hold(_lock);
    handOut(batch);
    while (batch.ended < batch.count) {
        // Waiting for calls that others run, this thread runs what is left of this batch, or of one that its calls
        // handed out: work handed out before, as a picture painted beside the frame, would hold it up.
        if (!runOne(hold, &batch)) _changed.wait(hold);
    }
    if (batch.error) std::rethrow_exception(batch.error);
}

void Workers::forEachBand(int rows, int bandRows, const std::function<void(int first, int count)>& task) {
    if (rows <= 0) return;
    forEach(static_cast<std::size_t>((rows + bandRows - 1) / bandRows), [&](std::size_t band) {
        const int first = static_cast<int>(band) * bandRows;
        task(first, std::min(bandRows, rows - first));
    });
}

Workers::Started Workers::startBands(int rows, int bandRows, std::function<void(int first, int count)> task) {
    Started started;
    if (rows <= 0) return started;
    started._workers = this;
    started._batch = std::make_unique<Batch>(Batch{.task = nullptr,
                                                   .count = static_cast<std::size_t>((rows + bandRows - 1) / bandRows),
                                                   .kept = [rows, bandRows, task = std::move(task)](std::size_t band) {
                                                       const int first = static_cast<int>(band) * bandRows;
                                                       task(first, std::min(bandRows, rows - first));
                                                   }});
    started._batch->task = &started._batch->kept;
    const std::scoped_lock hold(_lock);
    handOut(*started._batch);
    return started;
}

void Workers::Started::finish() {
    if (!_batch) return;
    {
        std::unique_lock hold(_workers->_lock);
        while (_batch->ended < _batch->count) {
            if (!_workers->runOne(hold, _batch.get())) _workers->_changed.wait(hold);
        }
    }
    const std::exception_ptr error = _batch->error;
    _batch.reset();
    if (error) std::rethrow_exception(error);
}

Workers::Started::Started() = default;

Workers::Started::Started(Started&& other) noexcept
    : _workers(std::exchange(other._workers, nullptr)), _batch(std::move(other._batch)) {}

Workers::Started& Workers::Started::operator=(Started&& other) noexcept {
    if (this == &other) return *this;
    Started ended(std::move(*this));
    _workers = std::exchange(other._workers, nullptr);
    _batch = std::move(other._batch);
    return *this;
}

Workers::Started::~Started() {
    try {
        finish();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the fault that ends the work is on its way already.
    }
}

void Workers::handOut(Batch& batch) {
    batch.number = _handedOut++;
    _batches.push_back(&batch);
    _changed.notify_all();
}

bool Workers::runOne(std::unique_lock<std::mutex>& hold, const Batch* from) {
    if (_batches.empty() || (from && _batches.back()->number < from->number)) return false;
    Batch& batch = *_batches.back();
    const std::size_t index = batch.next++;
    if (batch.next == batch.count) _batches.pop_back();
    hold.unlock();
    std::exception_ptr error;
    try {
        (*batch.task)(index);
    } catch (...) {
        error = std::current_exception();
    }
    hold.lock();
    if (error && !batch.error) batch.error = error;
    if (++batch.ended == batch.count) _changed.notify_all();
    return true;
}

void keepPicturesOffTheHeap() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    // Small blocks are merged with their neighbours as they are freed. Kept apart instead, the tens of thousands that
    // a list of rows frees as it closes would all be merged by the next allocation of a kilobyte or more, in one go,
    // while every thread waits for the heap: a few milliseconds, in the middle of some frame.
    mallopt(M_MXFAST, 0);
#endif
}

void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Workers::serve() {
    {
        std::unique_lock hold(_lock);
        while (!_stopping) {
            if (!runOne(hold)) _changed.wait(hold);
        }
    }
    if (_atEnd) _atEnd();
}

}  // namespace velmora
