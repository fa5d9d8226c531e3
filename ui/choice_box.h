#pragma once
// A choice box of a form: it holds a field's text, the form's data, as a text box does, and
// shows the item whose value that text is. A text that no item has is kept all the same and
// shown greyed in the box, so that a design's name is never lost for want of its item; a
// stand-in text, when one is set, is shown in place of any item (the table file that a design
// names instead of a refrigerant). A pick from the list is told through `chosen`, for the
// handler to write the field; the box then shows what the field holds.
#include <QComboBox>
#include <QString>

#include <functional>
#include <vector>

class ChoiceBox : public QComboBox {
    Q_OBJECT
  public:
    struct Item {
        QString text;  // as the list shows it
        QString value; // the field's text it stands for
        bool enabled = true;
        QString toolTip;
    };

    explicit ChoiceBox(QWidget* parent = nullptr);

    const QString& value() const { return value_; }
    void setValue(const QString& value);
    // The list, the field's text kept; a group separator before each item that starts one.
    void setItems(const std::vector<Item>& items, const std::vector<int>& groupStarts = {});
    // Shown in place of any item while it is not empty, with its tooltip.
    void setStandIn(const QString& text, const QString& toolTip);
    const QString& standIn() const { return standIn_; }
    // Asked just before the list opens, to fill it afresh.
    std::function<void()> onOpen;
    void showPopup() override;

  signals:
    void valueChanged(const QString& value);
    // The user picked the item of that value.
    void chosen(const QString& value);

  private:
    // The item of the field's text, or the text greyed, or the stand-in.
    void showValue();

    QString value_;
    QString standIn_, standInTip_;
};
