#pragma once
// The fin-block picture of the result form: drawn at its own size at the top left of the form's
// client area, beneath the boxes and labels. Each results display loads the file again; between
// displays the loaded picture is kept, so covering or resizing the form does not lose it. When
// the file cannot be loaded the form shows its boxes on a plain background.
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class ResultPicture : public QWidget {
    Q_OBJECT
  public:
    // Becomes the bottom child of the form and follows its size.
    explicit ResultPicture(QWidget& form);

    // Load the picture file again, from the first place where it can be read. Returns whether
    // it loaded; when not, the picture is blank.
    bool reload();
    bool loaded() const { return !picture_.isNull(); }
    // The file the picture came from, or empty.
    QString source() const { return source_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPixmap picture_;
    QString source_;
};

// The picture's file name, and where it is looked for, in order: beside the program, then in the
// working directory.
inline constexpr const char* finblock_file = "finblock1.bmp";
QStringList finblock_candidates();
