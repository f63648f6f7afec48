#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace qv {

// The storage-area filter of store orders: four segments, several selectable at once. A tap on an
// unselected segment appends its code to the selection, a tap on a selected one removes it, unless
// it is the last one selected: that tap is refused.
class StorageAreaSegments : public QWidget {
    Q_OBJECT
public:
    struct Area {
        QString code;
        QString label;
    };
    // In the order the segments stand.
    static const QList<Area>& areas();

    explicit StorageAreaSegments(QWidget* parent = nullptr);

    // Shows the selection (codes in the order they were selected); unknown codes are kept.
    void setSelection(const QStringList& codes);
    const QStringList& selection() const { return selection_; }
    QPushButton* segment(const QString& code) const;

signals:
    // A tap that changed the selection; the widget already shows it.
    void selectionChanged(const QStringList& codes);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A label too long for its segment's share of the width goes on two lines.
    void fitLabels();
    void tapped(const QString& code);
    void showSelection();

    QList<QPushButton*> segments_;
    QStringList selection_;
};

} // namespace qv
