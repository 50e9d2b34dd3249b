// Captions as Qt shows them where "&" marks an access key.
#pragma once
#include <QString>

namespace pk::test {

// `text` as shown: "&&" is one "&", a single "&" is not shown.
inline QString Plain(QString text) {
  text.replace("&&", "\x01");
  text.remove('&');
  text.replace('\x01', '&');
  return text;
}

}  // namespace pk::test
