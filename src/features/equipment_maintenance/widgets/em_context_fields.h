#pragma once

#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include <QWidget>

namespace qv {

class PlainLabel;

// The placeholders of an asset-context field (location, room, equipment) on the schedule, work-order
// and location forms, each shaped like an outlined field.

// A preset part that cannot be changed: tinted, with its icon, the text ("—" when empty) and a lock.
class CtxLockedField : public QWidget {
    Q_OBJECT
public:
    CtxLockedField(const QString& text, EmGlyph icon, QWidget* parent = nullptr);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* text_;
};

// A part that cannot be chosen yet: fainter, with the icon and the hint dimmed.
class CtxDisabledField : public QWidget {
    Q_OBJECT
public:
    CtxDisabledField(const QString& hint, EmGlyph icon, QWidget* parent = nullptr);
    QString hint() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* hint_;
};

// A part whose entries are still loading: a small spinner and "Loading…".
class CtxLoadingField : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Loading…");

    explicit CtxLoadingField(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
