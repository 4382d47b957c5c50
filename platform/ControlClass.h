// The control class the window design gives each control ("TsLabel",
// "TLabel", "TsBitBtn" ...). Parts of the program treat controls by that
// class (which gets a leading blank, which takes the program font), so each
// widget records it when it is created.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <QWidget>

inline constexpr const char* ControlClassProperty = "controlClass";

inline void SetControlClass(QObject* control, const char* className) {
    control->setProperty(ControlClassProperty, QByteArray(className));
}

inline QByteArray ControlClass(const QObject* control) {
    return control->property(ControlClassProperty).toByteArray();
}

// Shows the picture control named `name` among a panel's direct children
// and hides the panel's other pictures: panels that guide by pictures keep
// them all built and show one at a time.
inline void ShowPanelImage(QWidget* panel, const QString& name) {
    for (QObject* child : panel->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && ControlClass(widget) == "TImage")
            widget->setVisible(widget->objectName() == name);
    }
}

// Forms and frames own the controls built on them, whatever widget holds
// each one; a walk over a form's components stops at another owner. Dialogs
// and main windows are owners by their type, a frame says so when built.
inline constexpr const char* ComponentOwnerProperty = "componentOwner";

inline void SetComponentOwner(QObject* frame) {
    frame->setProperty(ComponentOwnerProperty, true);
}

inline bool IsComponentOwner(const QObject* object) {
    return qobject_cast<const QDialog*>(object) || qobject_cast<const QMainWindow*>(object) ||
           object->property(ComponentOwnerProperty).toBool();
}

// Creates a widget of type W owned by `parent`, with its object name and its design class.
template <typename W, typename... Args>
W* MakeControl(QWidget* parent, const char* name, const char* className, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    SetControlClass(w, className);
    return w;
}

// Creates a timer owned by `owner`, with its object name and interval, that
// runs `tick` at every timeout; it starts when `running` is set.
template <typename Tick>
QTimer* MakeTimer(QObject* owner, const char* name, int interval, bool running, Tick tick) {
    auto* t = new QTimer(owner);
    t->setObjectName(QLatin1String(name));
    t->setInterval(interval);
    QObject::connect(t, &QTimer::timeout, owner, tick);
    if (running)
        t->start();
    return t;
}
