#include "ui/choice_box.h"

#include <QStandardItemModel>

#include <algorithm>

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // The list is as wide as its longest item, whatever the width of the box.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QVariant picked = itemData(index);
        if (picked.isValid()) emit chosen(picked.toString());
        // Whatever the handler made of it: the box shows the field.
        showValue();
    });
}

void ChoiceBox::setValue(const QString& value) {
    const bool changed = value != value_;
    value_ = value;
    showValue();
    if (changed) emit valueChanged(value_);
}

void ChoiceBox::setItems(const std::vector<Item>& items, const std::vector<int>& groupStarts) {
    const QSignalBlocker quiet(this);
    clear();
    auto* model = qobject_cast<QStandardItemModel*>(this->model());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (i > 0 && std::find(groupStarts.begin(), groupStarts.end(), i) != groupStarts.end())
            insertSeparator(count());
        const Item& item = items[static_cast<std::size_t>(i)];
        addItem(item.text, item.value);
        const int row = count() - 1;
        setItemData(row, item.toolTip, Qt::ToolTipRole);
        if (model && !item.enabled) model->item(row)->setEnabled(false);
    }
    showValue();
}

void ChoiceBox::setStandIn(const QString& text, const QString& toolTip) {
    standIn_ = text;
    standInTip_ = toolTip;
    showValue();
}

void ChoiceBox::showValue() {
    const QSignalBlocker quiet(this);
    const int index = standIn_.isEmpty() ? findData(value_) : -1;
    // The placeholder first: an empty one set while no item is current makes the first item
    // current.
    setPlaceholderText(standIn_.isEmpty() ? value_ : standIn_);
    setCurrentIndex(index);
    setToolTip(index >= 0           ? itemData(index, Qt::ToolTipRole).toString()
               : standIn_.isEmpty() ? QString()
                                    : standInTip_);
}

void ChoiceBox::showPopup() {
    if (onOpen) onOpen();
    QComboBox::showPopup();
}
