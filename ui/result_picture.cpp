#include "ui/result_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImageReader>
#include <QPainter>

QStringList finblock_candidates() {
    const QString name = QString::fromLatin1(finblock_file);
    QStringList places;
    places << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QString inWorkingDir = QDir::current().absoluteFilePath(name);
    if (!places.contains(inWorkingDir)) places << inWorkingDir;
    return places;
}

ResultPicture::ResultPicture(QWidget& form) : QWidget(&form) {
    setObjectName(QStringLiteral("finblockPicture"));
    // Clicks go to nothing: the picture is only drawn.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(form.rect());
    lower();
    form.installEventFilter(this);
}

bool ResultPicture::reload() {
    picture_ = QPixmap();
    source_.clear();
    for (const QString& path : finblock_candidates()) {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) continue;
        picture_ = QPixmap::fromImage(image);
        source_ = path;
        break;
    }
    update();
    return loaded();
}

void ResultPicture::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

bool ResultPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(parent())->rect());
    return QWidget::eventFilter(watched, event);
}
