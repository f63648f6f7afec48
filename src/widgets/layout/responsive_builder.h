#pragma once

#include "widgets/layout/screen_size.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

// Shows one of four layouts of a screen, chosen by the width it is given, and switches when a resize
// crosses 600, 900 or 1280. A switch builds the new layout and drops the old one, so a layout owns
// nothing that must survive it: what a user typed, picked, scrolled to or opened lives in the screen's
// state object (its providers and state holders, or widgets the screen keeps and hands to each layout),
// and a builder makes the new layout from it. An open sheet or dialog either stays open over the new
// layout, still bound to that state, or is closed with nothing lost. The keyboard focus follows: to the
// same widget when the new layout took it over, else to the one of the same name and type. A resize
// within a class keeps the layout, which lays itself out.
class ResponsiveBuilder : public QWidget {
    Q_OBJECT
public:
    // Gets this element (the build context) and the available size; returns the layout's content.
    using Builder = std::function<std::unique_ptr<QWidget>(ResponsiveBuilder& context, QSize constraints)>;

    struct Builders {
        Builder mobile;
        Builder tabletPortrait;
        Builder tabletLandscape;
        Builder desktop;
    };

    // All four builders are required (std::invalid_argument otherwise).
    explicit ResponsiveBuilder(Builders builders, QWidget* parent = nullptr);

    // The class of the layout shown, none before the first layout.
    std::optional<ScreenSize> screenSize() const { return shown_; }
    QWidget* content() const { return content_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void layoutChanged(qv::ScreenSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildFor(QSize available);
    void restoreFocus(const QPointer<QWidget>& focused, const QString& name, const QMetaObject* type);
    const Builder& builderFor(ScreenSize size) const;

    Builders builders_;
    std::optional<ScreenSize> shown_;
    QPointer<QWidget> content_;
};

} // namespace qv
