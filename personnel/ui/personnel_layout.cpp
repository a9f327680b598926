#include "personnel_layout.h"

#include "forms_env.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void GrowToHold(QWidget* window, int height)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub) {
        window->resize(window->width() < 800 ? 800 : window->width(), window->height() < height ? height : window->height());
        return;
    }
    QSize size = sub->size().expandedTo(QSize(800, height));
    if (Env().mdi) size = size.boundedTo(Env().mdi->viewport()->size() - QSize(5, 25));
    sub->resize(size);
    if (Env().mdi) {
        const QRect area = Env().mdi->viewport()->rect();
        sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
    }
}
