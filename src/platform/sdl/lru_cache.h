#pragma once
// A least-recently-used cache with a fixed number of entries and, optionally, a budget of what they
// cost together (bytes of texture): textures of texts that change every frame (a running score) and
// sprites shown at many sizes come and go without growing memory. Entries used in this round or
// the one before (this frame or the last) are never evicted for the budget, so a screen that needs
// more than the budget draws whole without making its textures again every frame, and the cache
// shrinks back once that screen is left.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace tessera {

/// Keeps the textures made lately, so a picture drawn again is not made again and memory stays bounded.
template <class Value>
class LruCache {
public:
    /// `costBudget` 0 bounds the number of entries only.
    explicit LruCache(size_t capacity, size_t costBudget = 0)
        : capacity_(capacity < 1 ? 1 : capacity), costBudget_(costBudget) {}

    /// The value under `key`, now the most recently used, or nullptr. The pointer stays valid until
    /// the next Insert, Tick or Clear.
    Value* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->used = now_;
        return &it->second->value;
    }

    /// Whether `key` is kept, without counting as a use.
    bool Contains(const std::string& key) const { return index_.count(key) > 0; }

    /// Stores `value` under `key` (replacing any value there), dropping the least recently used
    /// entries beyond the capacity or the budget.
    Value& Insert(const std::string& key, Value value, size_t cost = 0) {
        Erase(key);
        entries_.push_front({key, std::move(value), cost, now_});
        index_.emplace(key, entries_.begin());
        cost_ += cost;
        Trim();
        return entries_.front().value;
    }

    /// Starts a new round of use (a frame) and drops entries not used for more than `maxIdle`
    /// rounds (0 keeps them for as long as the limits allow), and what the budget has no room
    /// for. Returns the cost dropped.
    size_t Tick(uint64_t maxIdle = 0) {
        ++now_;
        const size_t before = cost_;
        while (maxIdle > 0 && !entries_.empty() && now_ - entries_.back().used > maxIdle) EraseLast();
        Trim();
        return before - cost_;
    }

    /// Drops what the budget allows to make room for an entry of `cost` before it is made, so the
    /// old and the new are not held at once. Returns the cost dropped. Once a round's uses are all
    /// in (`roundDone`: its frame is drawn), only what it used is kept: a screen just left goes
    /// before the next screen's entries are made.
    size_t MakeRoom(size_t cost, bool roundDone = false) {
        const size_t before = cost_;
        while (costBudget_ > 0 && !entries_.empty() && cost_ + cost > costBudget_ &&
               (roundDone ? entries_.back().used < now_ : Evictable(entries_.back())))
            EraseLast();
        return before - cost_;
    }

    /// Drops the entry under `key`, if any, used or not. Returns its cost.
    size_t Remove(const std::string& key) {
        const size_t before = cost_;
        Erase(key);
        return before - cost_;
    }

    /// Drops every entry, as a lost renderer's textures must be.
    void Clear() {
        index_.clear();
        entries_.clear();
        cost_ = 0;
    }
    /// Entries kept now.
    size_t size() const { return entries_.size(); }
    /// The most entries kept at once.
    size_t capacity() const { return capacity_; }
    /// What the entries cost together.
    size_t cost() const { return cost_; }

private:
    struct Entry {
        std::string key;
        Value value;
        size_t cost;
        uint64_t used;  ///< the round it was last found or inserted in
    };

    void Erase(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        cost_ -= it->second->cost;
        entries_.erase(it->second);
        index_.erase(it);
    }
    void EraseLast() { Erase(entries_.back().key); }
    bool Evictable(const Entry& entry) const { return entry.used + 1 < now_; }
    void Trim() {
        while (entries_.size() > capacity_) EraseLast();
        while (costBudget_ > 0 && cost_ > costBudget_ && Evictable(entries_.back())) EraseLast();
    }

    size_t capacity_;
    size_t costBudget_;
    size_t cost_ = 0;
    uint64_t now_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace tessera
