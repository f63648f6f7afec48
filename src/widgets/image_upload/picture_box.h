#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QWidget>

namespace qv {

class PlainLabel;
class Spinner;

// The picture of the upload page, decoded off the UI thread at the box's height: a spinner while the
// file is read or the picture decoded, nothing when it does not decode, and the file name on a strip
// along the bottom edge, cut with an ellipsis.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QByteArray& bytes);
    void setLoading(bool loading);
    void setFileName(const QString& name);

    bool isDecoding() const { return decoding_; }
    bool showsSpinner() const;
    const QImage& shownImage() const { return shown_; }
    QString fileName() const { return fileName_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> decode(QByteArray bytes, int height, quint64 generation);
    void relayout();

    Spinner* spinner_;
    PlainLabel* strip_;
    QString fileName_;
    QImage shown_;
    bool loading_ = false;
    bool decoding_ = false;
    quint64 generation_ = 0;
};

} // namespace qv
