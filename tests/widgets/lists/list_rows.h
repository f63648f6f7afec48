/*
 * Supplies numbered records and two kinds of row widget to show them in list tests. items() makes
 * the records; a widget starts out without one, and bindTo() fills it, any number of times, so
 * everything that depends on the record has to be written there.
 */
#pragma once

#include "widgets/lists/recycle_list_view.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv::test {

struct Item {
    qint64 id = 0;
    QString title;
    bool band = false;
    bool operator==(const Item&) const = default;
};

// Ids run from 0 and equal the row number. With bandEvery 2, rows 0, 2, 4 and 6 of 7 are bands; 0
// makes none and keeps the modulo from dividing by zero.
inline QList<Item> items(int count, int bandEvery = 0) {
    QList<Item> list;
    for (int i = 0; i < count; ++i) {
        const bool band = bandEvery > 0 && i % bandEvery == 0;
        list.append({i, (band ? QStringLiteral("Band %1") : QStringLiteral("Order %1")).arg(i), band});
    }
    return list;
}

// A two-line card with a button and a menu button, as module lists have.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr)
        : QFrame(parent) {
        auto* column = new QVBoxLayout(this);
        title->setObjectName(QStringLiteral("cardTitle"));
        subtitle->setObjectName(QStringLiteral("cardSubtitle"));
        button->setObjectName(QStringLiteral("cardButton"));
        menuButton->setObjectName(QStringLiteral("cardMenuButton"));
        // setMenu() takes no ownership, so the button is made the menu's parent.
        menuButton->setMenu(new QMenu(menuButton));
        menuButton->menu()->addAction(QStringLiteral("Delete"));
        menuButton->setPopupMode(QToolButton::InstantPopup);
        column->addWidget(title);
        column->addWidget(subtitle);
        auto* actions = new QHBoxLayout;
        actions->addWidget(button);
        actions->addWidget(menuButton);
        column->addLayout(actions);
    }
    void bindTo(const Item& item, bool isSelected) {
        id = item.id;
        selected = isSelected;
        title->setText(item.title);
        subtitle->setText(QStringLiteral("Client %1").arg(item.id % 97));
    }

    QLabel* title = new QLabel(this);
    QLabel* subtitle = new QLabel(this);
    QPushButton* button = new QPushButton(QStringLiteral("Open"), this);
    QToolButton* menuButton = new QToolButton(this);
    // No record bound yet; items() starts its ids at 0.
    qint64 id = -1;
    bool selected = false;
};

class Band : public QLabel {
    Q_OBJECT
public:
    explicit Band(QWidget* parent = nullptr)
        : QLabel(parent) {}
    // The selection flag is taken to match Card's signature and is not shown.
    void bindTo(const Item& item, bool) { setText(item.title); }
};

} // namespace qv::test
