#include "ui/result_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

QStringList finblock_candidates() {
    const QString name = QString::fromLatin1(finblock_file);
    QStringList places;
    places << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QString inWorkingDir = QDir::current().absoluteFilePath(name);
    if (!places.contains(inWorkingDir)) places << inWorkingDir;
    return places;
}

QPixmap load_finblock_picture(QString* source) {
    if (source) source->clear();
    for (const QString& path : finblock_candidates()) {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) continue;
        if (source) *source = path;
        return QPixmap::fromImage(image);
    }
    return {};
}
