// The stock Qt Widgets peer as a program, for the start-up benchmark.
#include <QApplication>
#include <QWidget>

#include "peer/QtPeerWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget* window = NuvQtPeerWindow();
  window->show();
  const int status = QApplication::exec();
  delete window;
  return status;
}
