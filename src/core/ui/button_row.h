// The row of two buttons at the foot of a dialog: one at the left end, one at the right.
#pragma once
#include <QHBoxLayout>
#include <QPushButton>

namespace pk {

// Makes both buttons with their captions and object names; the caller adds the row.
inline QHBoxLayout* NewButtonRow(QWidget* window, const char* left_caption, const char* left_name,
                                 QPushButton*& left, const char* right_caption, const char* right_name,
                                 QPushButton*& right) {
  auto* row = new QHBoxLayout;
  left = new QPushButton(left_caption, window);
  left->setObjectName(left_name);
  right = new QPushButton(right_caption, window);
  right->setObjectName(right_name);
  row->addWidget(left);
  row->addStretch();
  row->addWidget(right);
  return row;
}

}  // namespace pk
