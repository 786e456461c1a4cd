#pragma once
// Window layouts are designed in twips; the screen takes 15 twips to a pixel.
#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <type_traits>

namespace layout {

inline int px(int twips) { return twips / 15; }

// A new control of the window: its object name (the name tests and remembered
// values find it by), its place in twips and, for buttons and labels, its caption.
template <typename T>
T* place(QWidget* parent, const char* name, int left, int top, int width, int height,
         const QString& caption = QString())
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>) w->setText(caption);
    return w;
}

}  // namespace layout
