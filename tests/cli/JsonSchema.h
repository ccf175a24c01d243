// SPDX-License-Identifier: GPL-3.0-or-later
// A validator for the part of JSON Schema (2020-12) that docs/json-schema/ uses.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <string>
#include <vector>

// Checks `value` against `schema` (its "$defs" resolve "#/$defs/NAME" references) and returns
// one line per violation, "PATH: what is wrong", empty when the value conforms. A keyword outside
// the subset (type, properties, required, additionalProperties, items, minItems, maxItems, const,
// enum, minimum, pattern, oneOf, $ref, $defs and the annotations) is itself a violation, so that
// no schema rule goes unchecked.
std::vector<std::string> ValidateJson(const QJsonValue& value, const QJsonObject& schema);
