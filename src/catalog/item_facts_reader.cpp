#include "catalog/item_facts_reader.h"

#include <system_error>
#include <utility>

namespace catalog {
namespace {

// Lines per batch, and batches that may wait: a few hundred kilobytes.
constexpr std::size_t kLinesPerBatch = 1024;
constexpr std::size_t kMostWaiting = 4;
// Expected items from which the facts are read on a thread of their own: a
// small module's would not pay for the thread.
constexpr std::size_t kThreadFrom = 8192;

}  // namespace

ItemFactsReader::ItemFactsReader(std::size_t expectedItems) {
    facts_.reserve(expectedItems);
    if (expectedItems < kThreadFrom) return;
    try {
        thread_ = std::jthread([this] { Run(); });
    } catch (const std::system_error&) {
        // Read here, line by line, as a small module's are.
    }
}

ItemFactsReader::~ItemFactsReader() {
    {
        // Left without Finish (the walk failed): what waits is not read.
        const std::lock_guard lock(mutex_);
        closed_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    // thread_'s own destructor joins it.
}

void ItemFactsReader::Add(std::string_view line) {
    if (!thread_.joinable()) {
        facts_.push_back(ReadItemFacts(line));
        return;
    }
    filling_.text.append(line);
    filling_.ends.push_back(static_cast<std::uint32_t>(filling_.text.size()));
    if (filling_.ends.size() == kLinesPerBatch) HandOver();
}

void ItemFactsReader::HandOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.size() < kMostWaiting || failure_; });
    if (failure_) {
        // The thread has failed and reads no more: the lines are dropped,
        // and Finish throws its failure.
        filling_.text.clear();
        filling_.ends.clear();
        return;
    }
    waiting_.push_back(std::move(filling_));
    if (spare_.empty()) {
        filling_ = Batch{};
    } else {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    }
    filling_.text.clear();
    filling_.ends.clear();
    lock.unlock();
    changed_.notify_all();
}

void ItemFactsReader::Run() {
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !waiting_.empty() || closed_; });
            if (waiting_.empty()) return;
            batch = std::move(waiting_.front());
            waiting_.erase(waiting_.begin());
        }
        changed_.notify_all();
        try {
            ReadInto(batch, facts_);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            waiting_.clear();
            changed_.notify_all();
            return;
        }
        const std::lock_guard lock(mutex_);
        spare_.push_back(std::move(batch));
    }
}

void ItemFactsReader::ReadInto(const Batch& batch, ItemFactsList& facts) {
    std::uint32_t start = 0;
    const std::string_view text = batch.text;
    for (const std::uint32_t end : batch.ends) {
        facts.push_back(ReadItemFacts(text.substr(start, end - start)));
        start = end;
    }
}

ItemFactsList ItemFactsReader::Finish() {
    if (thread_.joinable()) {
        if (!filling_.ends.empty()) HandOver();
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (failure_) std::rethrow_exception(failure_);
    }
    return std::move(facts_);
}

}  // namespace catalog
