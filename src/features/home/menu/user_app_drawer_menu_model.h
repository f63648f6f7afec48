#pragma once

#include "features/home/menu/menu_icon.h"
#include "features/home/pages/page_descriptor.h"

#include <QList>
#include <QString>

namespace qv {

// One menu entry: the menu code whose rights decide whether a main entry shows, its icon and
// title, the page a tap opens, the pages during which it is the module in use, and its sub-entries.
struct UserAppDrawerMenuModel {
    UserAppDrawerMenuModel(QString menuCode, MenuIcon icon, QString title, PageDescriptor page,
                           QList<PageDescriptor> pages = {}, QList<UserAppDrawerMenuModel> subMenus = {})
        : menuCode(std::move(menuCode))
        , icon(icon)
        , title(std::move(title))
        , page(std::move(page))
        , pages(std::move(pages))
        , subMenus(std::move(subMenus)) {}

    QString menuCode;
    MenuIcon icon;
    QString title;
    PageDescriptor page;
    QList<PageDescriptor> pages;
    QList<UserAppDrawerMenuModel> subMenus;

    // Whether a page of the kind counts as this module's.
    bool ownsPageOfKind(const QString& kind) const;
};

} // namespace qv
