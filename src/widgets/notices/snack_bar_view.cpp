#include "widgets/notices/snack_bar_view.h"

#include "widgets/notices/notice_icon.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace qv {

SnackBarView::SnackBarView(const SnackBarOptions& spec, QWidget* root)
    : QWidget(root)
    , spec_(spec) {
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    const AppTheme::SnackBarLook& look = AppTheme::current().snackBar;
    background_ = spec_.background.value_or(look.background);
    radius_ = spec_.radius.value_or(int(look.radius));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(8);
    if (spec_.icon != SnackBarOptions::Icon::none) {
        const auto shape =
            spec_.icon == SnackBarOptions::Icon::error ? NoticeIcon::Shape::error : NoticeIcon::Shape::success;
        row->addWidget(new NoticeIcon(shape, Qt::white, 24, this), 0, Qt::AlignVCenter);
    }
    auto* label = new QLabel(spec_.text, this);
    label->setObjectName(QStringLiteral("snackBarText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(look.textFont);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, look.text);
    label->setPalette(pal);
    row->addWidget(label, 1);
    place();
}

void SnackBarView::place() {
    const QWidget* root = parentWidget();
    const int w = spec_.width ? std::min(*spec_.width, root->width())
                              : root->width() - spec_.margin.left() - spec_.margin.right();
    const int x = spec_.width ? (root->width() - w) / 2 : spec_.margin.left();
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
    setGeometry(x, root->height() - spec_.margin.bottom() - h, w, h);
}

void SnackBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    p.fillPath(path, background_);
}

} // namespace qv
