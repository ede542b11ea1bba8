#pragma once
// A least-recently-used cache with a fixed number of entries: textures of texts that change every
// frame (a running score) and sprites shown at many sizes come and go without growing memory.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace tessera {

template <class Value>
class LruCache {
public:
    explicit LruCache(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    /// The value under `key`, now the most recently used, or nullptr. The pointer stays valid until
    /// the next Insert or Clear.
    Value* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->second;
    }

    /// Stores `value` under `key` (replacing any value there), dropping the least recently used
    /// entries beyond the capacity.
    Value& Insert(const std::string& key, Value value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_.erase(it->second);
            index_.erase(it);
        }
        entries_.emplace_front(key, std::move(value));
        index_.emplace(key, entries_.begin());
        while (entries_.size() > capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }

    /// Drops least recently used entries for as long as `drop(value)` says so of the oldest one;
    /// returns how many went.
    template <class Drop>
    size_t DropOldestWhile(Drop drop) {
        size_t dropped = 0;
        while (!entries_.empty() && drop(entries_.back().second)) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
            ++dropped;
        }
        return dropped;
    }

    void Clear() {
        index_.clear();
        entries_.clear();
    }
    size_t size() const { return entries_.size(); }
    size_t capacity() const { return capacity_; }

private:
    size_t capacity_;
    std::list<std::pair<std::string, Value>> entries_;  // most recently used first
    std::unordered_map<std::string, typename std::list<std::pair<std::string, Value>>::iterator> index_;
};

}  // namespace tessera
