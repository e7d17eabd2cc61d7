// The shared part of the tool windows (see hosted_window.h).
#include "editing/gui/hosted_window.h"

#include <QCloseEvent>

#include "platform/qt/controls.h"
#include "platform/qt/twips.h"

namespace girdo {

HostedWindow::HostedWindow(ToolHost& host, const char* name, Colour back, float width, float height)
    : QWidget(nullptr), m_host(&host), m_host_window(host.HostWindow()) {
  qt::MakeClassicWindow(this, name, back);
  setFixedSize(qt::Px(width), qt::Px(height));
  connect(host.HostWindow(), &QObject::destroyed, this, [this] {
    m_closing = true;
    HostGone();
    hide();
    deleteLater();
  });
}

void HostedWindow::closeEvent(QCloseEvent* e) {
  if (!m_closing) {
    m_closing = true;
    if (Host()) Unload();
  }
  e->accept();
}

void HostedWindow::Mark(int kind, int node) {
  if (ToolHost* host = Host()) {
    SketchSurface s = host->Sketch();
    MarkNode(s, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(node));
  }
}

}  // namespace girdo
