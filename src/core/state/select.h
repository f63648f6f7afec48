#pragma once

#include "core/state/provider_subscription.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace qv {

// Watches one part of a provider's (or a notifier's) value: onChange runs only when that part
// becomes different (==), not at every change of the whole state. A widget owns it, as a Watch:
//
//     qv::Select<int> cartCount_{qv::ProviderContainer::instance(), rukOrderSessionProvider, this,
//         [](const RukOrderSession& s) { return int(s.state().cartLines.size()); },
//         [this](int count) { badge_->setCount(count); }};
//     ...
//     badge_->setCount(cartCount_.value()); // the first drawing reads the part itself
//
// While it exists it keeps the provider alive. After an invalidate it reads the new instance and
// tells only when the part differs. onChange runs only while `context` exists (when one is given).
template <typename P> class Select {
public:
    using OnChange = std::function<void(const P&)>;

    Select() = default;

    template <typename T, typename Projection>
    Select(ProviderContainer& container, const Provider<T>& provider, QObject* context, Projection project,
           OnChange onChange)
        : state_(std::make_unique<State>()) {
        State* state = state_.get();
        state->onChange = std::move(onChange);
        state->subscription = ProviderSubscription(container, provider, context, [state] { state->update(); });
        state->read = [state, project = std::move(project)]() -> P {
            return project(*static_cast<const T*>(state->subscription.object()));
        };
        state->last = state->read();
    }

    // The same on a notifier that no provider holds; it must outlive this handle or end it.
    template <typename N, typename Projection, typename = std::enable_if_t<std::is_base_of_v<QObject, N>>>
    Select(N& notifier, QObject* context, Projection project, OnChange onChange)
        : state_(std::make_unique<State>()) {
        State* state = state_.get();
        state->onChange = std::move(onChange);
        state->read = [&notifier, project = std::move(project)]() -> P { return project(std::as_const(notifier)); };
        state->last = state->read();
        state->connection =
            QObject::connect(&notifier, &N::changed, context ? context : &notifier, [state] { state->update(); });
    }

    // The part as it was at the last change (or when watching began).
    const P& value() const { return *state_->last; }
    bool isActive() const { return state_ != nullptr; }
    void reset() { state_.reset(); }

private:
    struct State {
        ~State() { QObject::disconnect(connection); }
        void update() {
            if (subscription.isActive() || connection) {
                P now = read();
                if (now == last) {
                    return;
                }
                last = now;
                // Last thing done, with its own copy: onChange may end this handle.
                if (onChange) {
                    onChange(now);
                }
            }
        }
        std::function<P()> read;
        std::optional<P> last;
        OnChange onChange;
        ProviderSubscription subscription;
        QMetaObject::Connection connection;
    };
    std::unique_ptr<State> state_;
};

} // namespace qv
