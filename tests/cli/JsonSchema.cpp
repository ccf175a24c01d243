// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonSchema.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

namespace {

// Walks a JSON value and its schema together and collects violations as lines of text, each with
// the path to the spot. Check tests one schema node, then passes objects to CheckObject and arrays
// to CheckArray, which call Check again for the parts with a longer path. One Validator gathers
// all its lines in errors, while each oneOf option gets a Validator of its own, so a failed option
// leaves nothing in the outer list. ValidateJson starts the walk with the schema as the root for
// references.
class Validator {
public:
    explicit Validator(const QJsonObject& root) : root_(root) {}

    void Check(const QJsonValue& value, const QJsonObject& schema, const std::string& path) {
        // Only schema nodes the walk reaches are examined: an unsupported keyword under a property
        // the value lacks goes unreported.
        for (auto it = schema.begin(); it != schema.end(); ++it)
            if (!Known(it.key()))
                Fail(path, "the schema uses the unsupported keyword '" + it.key().toStdString() + "'");
        // Following a reference does not end the check; keywords beside the $ref apply as well.
        if (schema.contains("$ref")) {
            const QString ref = schema["$ref"].toString();
            const QString prefix = QStringLiteral("#/$defs/");
            if (!ref.startsWith(prefix) || !root_["$defs"].toObject().contains(ref.mid(prefix.size())))
                return Fail(path, "unresolved reference " + ref.toStdString());
            Check(value, root_["$defs"].toObject()[ref.mid(prefix.size())].toObject(), path);
        }
        // A wrong type ends the check of this node, so one misplaced value does not cause a string
        // of further lines.
        if (schema.contains("type") && !TypeMatches(value, schema["type"]))
            return Fail(path, "is not of type " + QJsonDocumentText(schema["type"]));
        if (schema.contains("const") && value != schema["const"])
            Fail(path, "is not " + QJsonDocumentText(schema["const"]));
        if (schema.contains("enum") && !schema["enum"].toArray().contains(value))
            Fail(path, "is none of " + QJsonDocumentText(schema["enum"]));
        // The limit itself is allowed. A value that is not a number passes here, so a schema needs
        // type as well to rule it out.
        if (schema.contains("minimum") && value.isDouble() && value.toDouble() < schema["minimum"].toDouble())
            Fail(path, "is below the minimum " + QJsonDocumentText(schema["minimum"]));
        // The pattern may match anywhere in the string, so a schema has to anchor it with ^ and $
        // to cover the whole.
        if (schema.contains("pattern") && value.isString() &&
            !QRegularExpression(schema["pattern"].toString()).match(value.toString()).hasMatch())
            Fail(path, "does not match " + schema["pattern"].toString().toStdString());
        if (value.isObject())
            CheckObject(value.toObject(), schema, path);
        if (value.isArray())
            CheckArray(value.toArray(), schema, path);
        if (schema.contains("oneOf")) {
            int matching = 0;
            for (const QJsonValue option : schema["oneOf"].toArray()) {
                // The option's own errors are dropped and only the number of matches counts. An
                // unsupported keyword inside an option therefore shows up just as an option that
                // does not match.
                Validator inner(root_);
                inner.Check(value, option.toObject(), path);
                matching += inner.errors.empty() ? 1 : 0;
            }
            if (matching != 1)
                Fail(path, "matches " + std::to_string(matching) + " of the oneOf schemas, not one");
        }
    }

    std::vector<std::string> errors;

private:
    // The annotations are accepted without any effect. A keyword added here also needs its check
    // above, or schemas could use it and nothing would be tested.
    static bool Known(const QString& keyword) {
        static const QStringList known = {"$schema",     "$id",      "$defs",      "$ref",     "title",
                                          "description", "type",     "properties", "required", "additionalProperties",
                                          "items",       "minItems", "maxItems",   "const",    "enum",
                                          "minimum",     "pattern",  "oneOf"};
        return known.contains(keyword);
    }

    // Renders schema values for messages, so a const of 1 reads "is not 1" and a list of types
    // appears in brackets, separated by commas.
    static std::string QJsonDocumentText(const QJsonValue& v) {
        if (v.isString())
            return "\"" + v.toString().toStdString() + "\"";
        if (v.isDouble())
            return QString::number(v.toDouble()).toStdString();
        if (v.isBool())
            return v.toBool() ? "true" : "false";
        if (v.isArray()) {
            std::string list;
            for (const QJsonValue item : v.toArray())
                list += (list.empty() ? "" : ", ") + QJsonDocumentText(item);
            return "[" + list + "]";
        }
        return "null";
    }

    // A list of types is met by any one of them; a type name not handled below matches nothing.
    static bool TypeMatches(const QJsonValue& value, const QJsonValue& type) {
        if (type.isArray()) {
            for (const QJsonValue t : type.toArray())
                if (TypeMatches(value, t))
                    return true;
            return false;
        }
        const QString t = type.toString();
        if (t == "object")
            return value.isObject();
        if (t == "array")
            return value.isArray();
        if (t == "string")
            return value.isString();
        if (t == "boolean")
            return value.isBool();
        if (t == "null")
            return value.isNull();
        if (t == "number")
            return value.isDouble();
        // JSON numbers arrive as doubles, so 3.0 counts as an integer while 1.5, which truncates
        // to 1, does not.
        if (t == "integer")
            return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble();
        return false;
    }

    void CheckObject(const QJsonObject& object, const QJsonObject& schema, const std::string& path) {
        // Without a required list this is an empty array and the loop does nothing; the same holds
        // for properties below.
        for (const QJsonValue key : schema["required"].toArray())
            if (!object.contains(key.toString()))
                Fail(path, "lacks the key \"" + key.toString().toStdString() + "\"");
        const QJsonObject properties = schema["properties"].toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // An unexpected key is reported at its own path, such as /extra, whereas a missing key
            // is reported at the object's path.
            const std::string at = path + "/" + it.key().toStdString();
            if (properties.contains(it.key()))
                Check(it.value(), properties[it.key()].toObject(), at);
            else if (schema["additionalProperties"] == QJsonValue(false))
                Fail(at, "is not a key the schema knows");
        }
    }

    // One items schema applies to every element, and the index becomes part of the path, as in
    // /items/0.
    void CheckArray(const QJsonArray& array, const QJsonObject& schema, const std::string& path) {
        if (schema.contains("minItems") && array.size() < schema["minItems"].toInt())
            Fail(path, "has fewer than " + std::to_string(schema["minItems"].toInt()) + " items");
        if (schema.contains("maxItems") && array.size() > schema["maxItems"].toInt())
            Fail(path, "has more than " + std::to_string(schema["maxItems"].toInt()) + " items");
        if (schema.contains("items"))
            for (qsizetype i = 0; i < array.size(); ++i)
                Check(array[i], schema["items"].toObject(), path + "/" + std::to_string(i));
    }

    void Fail(const std::string& path, const std::string& what) {
        // The root has the empty path and is shown as "/"; deeper paths already begin with a
        // slash.
        errors.push_back((path.empty() ? "/" : path) + ": " + what);
    }

    // A reference, not a copy: the schema must outlive the Validator, as the argument of
    // ValidateJson does.
    const QJsonObject& root_;
};

}  // namespace

std::vector<std::string> ValidateJson(const QJsonValue& value, const QJsonObject& schema) {
    Validator validator(schema);
    validator.Check(value, schema, "");
    return validator.errors;
}
