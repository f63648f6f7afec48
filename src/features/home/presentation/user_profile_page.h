#pragma once

#include "features/home/pages/page_descriptor.h"

#include <QWidget>

class QToolButton;

namespace qv {

class DisplayField;

// Who is signed in, read-only: picture, name, and the name, employee ID and profile as fields. The
// back arrow shows the home page.
class UserProfilePage : public QWidget {
    Q_OBJECT
public:
    explicit UserProfilePage(QWidget* parent = nullptr);
    static PageDescriptor descriptor();

    QString heading() const;
    QList<DisplayField*> fields() const;
    QToolButton* backButton() const { return back_; }

private:
    QToolButton* back_;
    QString heading_;
};

} // namespace qv
