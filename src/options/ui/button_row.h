// The row of two buttons at the bottom of both option windows: Command1 at the left,
// Command2 at the right.
#pragma once
#include <QHBoxLayout>
#include <QPushButton>

namespace pk {

inline QHBoxLayout* NewButtonRow(QWidget* window, const char* left_caption, QPushButton*& left,
                                 const char* right_caption, QPushButton*& right) {
  auto* row = new QHBoxLayout;
  left = new QPushButton(left_caption, window);
  left->setObjectName("Command1");
  right = new QPushButton(right_caption, window);
  right->setObjectName("Command2");
  row->addWidget(left);
  row->addStretch();
  row->addWidget(right);
  return row;
}

}  // namespace pk
