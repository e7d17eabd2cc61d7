#include "editing_support.h"
class Stub : public QObject {
  Q_OBJECT
};
QTEST_MAIN(Stub)
#include "tst_editing_story.moc"
