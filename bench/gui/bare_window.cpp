// SPDX-License-Identifier: GPL-3.0-or-later
// gui_bench_bare: the smallest comparable Qt Widgets program, a window with a line edit
// above a list view, for the start-up comparison. Signals its first paint and ends.
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include "bench/gui/first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLineEdit(&window));
  auto* list = new QListView(&window);
  list->setModel(new QStringListModel(&window));
  layout->addWidget(list);
  window.resize(400, 200);
  kc::bench::SignalFirstPaint(window);
  window.show();
  return app.exec();
}
