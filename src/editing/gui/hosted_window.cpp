// The shared part of the tool windows (see hosted_window.h).
#include "editing/gui/hosted_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <algorithm>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/twips.h"

namespace girdo {

HostedWindow::HostedWindow(ToolHost& host, const char* name, Colour back, float width, float height)
    : QWidget(nullptr),
      m_host(&host),
      m_host_window(host.HostWindow()),
      m_design_width(qt::Px(width)) {
  qt::MakeClassicWindow(this, name, back);
  setFixedSize(m_design_width, qt::Px(height));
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

void HostedWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowTitleChange) FitTitle();
}

void HostedWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!m_tabs_ordered) OrderTabs();
  m_tabs_ordered = true;
}

void HostedWindow::FitTitle() {
  // The window manager draws the title in a bold face of about the system's
  // size, beside the window's icon and up to three buttons (about 100 pixels
  // with their margins); the classic sizes left no room for the longer
  // titles. The window grows to the right, its controls stay where they are.
  QFont title = QApplication::font();
  title.setBold(true);
  const int need = QFontMetrics(title).horizontalAdvance(windowTitle()) + 100;
  setFixedWidth(std::max(m_design_width, need));
}

void HostedWindow::WidenTo(int pixels) {
  m_design_width = std::max(m_design_width, pixels);
  FitTitle();
}

void HostedWindow::OrderTabs() {
  std::vector<QWidget*> controls;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow()) continue;
    // A control's own parts (the box inside a spin box) go with it.
    bool inner = false;
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
      inner = inner || (p->focusPolicy() & Qt::TabFocus);
    }
    if (!inner) controls.push_back(w);
  }
  auto middle = [this](const QWidget* w) { return w->mapTo(this, QPoint(0, w->height() / 2)).y(); };
  std::sort(controls.begin(), controls.end(),
            [&](const QWidget* a, const QWidget* b) { return middle(a) < middle(b); });
  // Controls whose middles lie within 10 pixels (150 twips) of a row's first
  // stand in that row, and are read from the left.
  const int tolerance = qt::Px(150);
  for (std::size_t first = 0; first < controls.size();) {
    std::size_t end = first + 1;
    while (end < controls.size() && middle(controls[end]) - middle(controls[first]) <= tolerance) {
      ++end;
    }
    std::stable_sort(controls.begin() + static_cast<std::ptrdiff_t>(first),
                     controls.begin() + static_cast<std::ptrdiff_t>(end),
                     [this](const QWidget* a, const QWidget* b) {
                       return a->mapTo(this, QPoint()).x() < b->mapTo(this, QPoint()).x();
                     });
    first = end;
  }
  for (std::size_t i = 1; i < controls.size(); ++i) setTabOrder(controls[i - 1], controls[i]);
}

void HostedWindow::Mark(int kind, int node) {
  if (ToolHost* host = Host()) {
    SketchSurface s = host->Sketch();
    MarkNode(s, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(node));
  }
}

}  // namespace girdo
