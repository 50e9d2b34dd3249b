// The main window's one image list: every toolbar and menu picture, addressed by its
// image number (from 1). The pictures are drawn by the program itself.
#pragma once
#include <QIcon>
#include <QPixmap>

namespace pk {

class ImageList {
 public:
  // The picture of `number`; a number without a picture of its own shows the number.
  static QIcon Icon(int number);
  static QPixmap Pixmap(int number, int size = 32);
  // The numbers that have a picture of their own.
  static bool HasPicture(int number);
};

}  // namespace pk
