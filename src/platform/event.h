#pragma once
// A static event: handlers are called in subscription order. A subscription is a value that
// unsubscribes when it goes, so a behaviour that holds one as a member never leaves a handler
// pointing at a destroyed object.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tessera {

/// Tells every subscriber something happened, with `Args`; lower code raises it, the level listens.
template <class... Args>
class Event {
    struct Handler {
        uint64_t id;
        std::function<void(Args...)> call;
    };
    struct Handlers {
        std::vector<Handler> list;
        uint64_t nextId = 1;
    };

public:
    /// Keeps a handler subscribed for as long as it lives (move-only).
    class Subscription {
    public:
        Subscription() = default;
        /// Takes over `other`'s handler, which then holds none.
        Subscription(Subscription&& other) noexcept
            : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                handlers_ = std::move(other.handlers_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        ~Subscription() { Reset(); }
        /// Unsubscribes now; safe to call twice.
        void Reset() {
            if (auto h = handlers_.lock())
                std::erase_if(h->list, [this](const Handler& x) { return x.id == id_; });
            handlers_.reset();
            id_ = 0;
        }
        /// Still subscribed: not reset, and the event still exists.
        bool active() const { return id_ != 0 && !handlers_.expired(); }

    private:
        friend class Event;
        Subscription(std::weak_ptr<Handlers> h, uint64_t id) : handlers_(std::move(h)), id_(id) {}
        std::weak_ptr<Handlers> handlers_;
        uint64_t id_ = 0;
    };

    /// Subscribes `handler` for as long as the returned subscription lives; dropping it unsubscribes at once.
    [[nodiscard]] Subscription Add(std::function<void(Args...)> handler) {
        uint64_t id = handlers_->nextId++;
        handlers_->list.push_back({id, std::move(handler)});
        return Subscription(handlers_, id);
    }
    /// Unsubscribes `subscription` now, as Reset does.
    void Remove(Subscription& subscription) { subscription.Reset(); }

    /// Calls every handler subscribed when the raise began; one removed by an earlier handler of
    /// the same raise is skipped. With no handlers nothing happens.
    void Raise(Args... args) const {
        std::vector<uint64_t> ids;
        for (const Handler& h : handlers_->list) ids.push_back(h.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(handlers_->list.begin(), handlers_->list.end(),
                                   [id](const Handler& h) { return h.id == id; });
            if (it == handlers_->list.end()) continue;
            auto call = it->call;  // a handler may unsubscribe itself while it runs
            call(args...);
        }
    }
    /// Handlers subscribed now, for tests of who listens.
    size_t count() const { return handlers_->list.size(); }

private:
    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

}  // namespace tessera
