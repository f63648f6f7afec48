#pragma once

#include "widgets/layout/screen_size.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

// Shows one of four layouts of a screen, chosen by the width it is given, and switches when a resize
// crosses 600, 900 or 1280. The layouts own no state that must survive a switch: a switch builds the
// new layout and drops the old one. A resize within a class keeps the layout, which lays itself out.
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
    const Builder& builderFor(ScreenSize size) const;

    Builders builders_;
    std::optional<ScreenSize> shown_;
    QPointer<QWidget> content_;
};

} // namespace qv
