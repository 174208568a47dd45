#pragma once
// A command that previews a report waits in the preview's own loop: the test reads each preview the call
// shows and closes it, so that the call returns.
#include "reports/framework/QROrvanePreview.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs the call; every preview it shows that `ready` accepts (any, without one) is handed to `seen` and closed.
inline void WithEachPreview(const std::function<void()>& call, const std::function<void(TQROrvanePreview&)>& seen,
                            const std::function<bool(const TQROrvanePreview&)>& ready = {})
{
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w);
                preview && preview->isVisible() && (!ready || ready(*preview))) {
                seen(*preview);
                preview->close();
            }
    });
    poll.start();
    call();
    poll.stop();
}
