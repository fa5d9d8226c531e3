#pragma once
// Every text a window shows, with where it stands: the captions of labels, buttons and group
// boxes, the texts and placeholders of boxes, the items of lists and choice boxes, the tabs, the
// headers of tables, tooltips, the menus with every entry of every submenu, the window title.
// For the tests that a window speaks one language throughout.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>

#include <utility>
#include <vector>

namespace coil::test_support {

struct ShownText {
    QString where; // object names from the window down, and what of it
    QString text;
};

inline void menu_texts(const QMenu* menu, const QString& where, std::vector<ShownText>& out) {
    out.push_back({where + " title", menu->title()});
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString at = where + "/" + action->objectName();
        if (action->menu())
            menu_texts(action->menu(), at, out);
        else
            out.push_back({at, action->text()});
        if (!action->toolTip().isEmpty() && action->toolTip() != action->text())
            out.push_back({at + " tooltip", action->toolTip()});
    }
}

inline std::vector<ShownText> window_texts(const QWidget* window) {
    std::vector<ShownText> out;
    out.push_back({window->objectName() + " title", window->windowTitle()});
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<const QWidget*>())
        widgets.push_back(w);
    for (const QWidget* w : widgets) {
        const QString where = window->objectName() + "/" + w->objectName();
        if (!w->toolTip().isEmpty()) out.push_back({where + " tooltip", w->toolTip()});
        if (auto* label = qobject_cast<const QLabel*>(w)) out.push_back({where, label->text()});
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            out.push_back({where, button->text()});
        if (auto* group = qobject_cast<const QGroupBox*>(w)) out.push_back({where, group->title()});
        if (auto* box = qobject_cast<const QLineEdit*>(w)) {
            out.push_back({where, box->text()});
            out.push_back({where + " placeholder", box->placeholderText()});
        }
        if (auto* choice = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < choice->count(); ++i)
                out.push_back({where + " item", choice->itemText(i)});
        if (auto* list = qobject_cast<const QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                out.push_back({where + " item", list->item(i)->text()});
        if (auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                out.push_back({where + " tab", tabs->tabText(i)});
        if (auto* bar = qobject_cast<const QProgressBar*>(w)) out.push_back({where, bar->text()});
        if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                out.push_back({where + " header", model->headerData(c, Qt::Horizontal).toString()});
                for (int r = 0; r < std::min(model->rowCount(), 50); ++r)
                    out.push_back({where + " cell", model->index(r, c).data().toString()});
            }
        }
        if (auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* action : bar->actions())
                if (action->menu())
                    menu_texts(action->menu(), where + "/" + action->menu()->objectName(), out);
    }
    return out;
}

} // namespace coil::test_support
