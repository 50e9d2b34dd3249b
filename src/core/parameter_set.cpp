// The parts of the parameter set that need the number parser or run only at run time.
#include "core/parameter_set.h"

#include "core/number_text.h"
#include "platform/file_system.h"

namespace pk {

ParameterSet RegistryDefaultParameters() {
  ParameterSet set = ZeroParameterSet();
  for (const ParameterField& field : kParameterFields) {
    if (!field.IsParameter()) continue;
    if (field.type == ParameterType::Flag16) {
      SetParameter(set, field, field.registry_default == "True" ? 1 : 0);
    } else {
      SetParameter(set, field, ParseNumber(field.registry_default).value_or(0));
    }
  }
  return set;
}

const ParameterField* FindParameterField(std::string_view key) {
  const std::string wanted = AsciiLower(key);
  for (const ParameterField& field : kParameterFields)
    if (field.IsParameter() && AsciiLower(field.key) == wanted) return &field;
  return nullptr;
}

}  // namespace pk
