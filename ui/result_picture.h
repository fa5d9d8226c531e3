#pragma once
// The fin-block picture of the result form, drawn at its own size at the top left of the form's
// client area beneath the boxes and labels. Each results display loads the file again; when it
// cannot be loaded the form shows its boxes on a plain background, and nothing else fails.
#include <QPixmap>
#include <QString>
#include <QStringList>

// The picture's file name, and where it is looked for, in order: beside the program, then in the
// working directory.
inline constexpr const char* finblock_file = "finblock1.bmp";
QStringList finblock_candidates();

// The picture from the first of those places where it can be read, or a null pixmap. source, if
// given, receives the file it came from (empty when none).
QPixmap load_finblock_picture(QString* source = nullptr);
