#pragma once
// The text area as assistive technology reads it (see text_area_accessible.cpp): installed as
// an accessibility factory by the text area itself.
class QAccessibleInterface;
class QObject;
class QString;

// The accessible interface of a TextAreaWidget, nullptr for any other object.
QAccessibleInterface* text_area_accessible(const QString& className, QObject* object);
