/*
 * Builds a filled page with one centred label that shows the name it was given.
 */
#include "widgets/navigation/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

PlaceholderPage::PlaceholderPage(const QString& name, QWidget* parent)
    : QWidget(parent)
    , name_(name) {
    setObjectName(QStringLiteral("placeholderPage"));
    setAutoFillBackground(true);
    auto* label = new QLabel(name, this);
    label->setObjectName(QStringLiteral("placeholderPageName"));
    // As plain text, a name holding markup characters shows exactly as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

} // namespace qv
