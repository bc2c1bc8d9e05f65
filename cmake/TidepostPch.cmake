# Precompiled headers (TIDEPOST_PCH): the Qt, standard library and GoogleTest headers most files
# include, parsed once instead of in every file. A precompiled header only serves files compiled
# with the same definitions, so there is one for each kind of target in each folder (Qt's test
# library defines the folder's path): the first target of a kind builds it, the others reuse it.
# Headers of our own stay out, so that a change to one rebuilds only what includes it.
set(TIDEPOST_PCH_CORE
  <QByteArray> <QDateTime> <QHash> <QList> <QMap> <QObject> <QPointer>
  <QString> <QStringList> <QTimer> <QVariant>
  <algorithm> <array> <functional> <memory> <optional> <string> <vector>)
set(TIDEPOST_PCH_WIDGETS ${TIDEPOST_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu>
  <QPlainTextEdit> <QPushButton> <QRadioButton> <QVBoxLayout> <QWidget>)
set(TIDEPOST_PCH_TESTS <QTest> <gtest/gtest.h>)

# tidepost_precompile(target CORE|WIDGETS [TESTS]): the headers of that kind for target.
function(tidepost_precompile target kind)
  if(NOT TIDEPOST_PCH)
    return()
  endif()
  set(_headers ${TIDEPOST_PCH_${kind}})
  set(_key "${kind}")
  if("TESTS" IN_LIST ARGN)
    list(APPEND _headers ${TIDEPOST_PCH_TESTS})
    string(APPEND _key "_TESTS")
  endif()
  string(MD5 _folder "${CMAKE_CURRENT_SOURCE_DIR}")
  set(_property "TIDEPOST_PCH_${_key}_${_folder}")
  get_property(_donor GLOBAL PROPERTY ${_property})
  if(_donor)
    target_precompile_headers(${target} REUSE_FROM ${_donor})
  else()
    target_precompile_headers(${target} PRIVATE ${_headers})
    set_property(GLOBAL PROPERTY ${_property} ${target})
  endif()
endfunction()
