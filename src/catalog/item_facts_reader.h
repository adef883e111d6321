#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "catalog/definition_lists.h"

namespace catalog {

// Reads the facts of item definition lines on a thread of its own, in the
// order the lines are given, while the walk over the file goes on. A large
// module's facts take a third of its catalog's time, and the walk itself
// waits for none of them. Lines are handed over in batches, and at most a few
// batches wait: what it holds beside the facts stays small however long the
// file is. A small module's facts, and any where no thread can be had, are
// read as lines come.
class ItemFactsReader {
  public:
    explicit ItemFactsReader(std::size_t expectedItems);
    ~ItemFactsReader();
    ItemFactsReader(const ItemFactsReader&) = delete;
    ItemFactsReader& operator=(const ItemFactsReader&) = delete;

    void Add(std::string_view line);
    // The facts of every line added, in order, once all are read. Throws
    // what the thread failed with.
    ItemFactsList Finish();

  private:
    struct Batch {
        std::string text;
        std::vector<std::uint32_t> ends;  // where each line of `text` ends
    };

    void HandOver();
    void Run();
    static void ReadInto(const Batch& batch, ItemFactsList& facts);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Batch> waiting_;  // handed over, oldest first
    std::vector<Batch> spare_;    // read, to be filled again
    bool closed_ = false;
    Batch filling_;
    ItemFactsList facts_;
    std::exception_ptr failure_;
    // Last: started once the rest exists, and joined before any of it goes.
    std::jthread thread_;
};

}  // namespace catalog
