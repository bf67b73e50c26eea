#pragma once

#include "platform/save/Records.h"

#include <concepts>
#include <string>
#include <variant>
#include <vector>

namespace vesk {

// A record struct that lists the string members it read as null (names), so that writing it again
// gives the same record: a listed member still empty is written back as null.
template <typename R>
concept KeepsNullStrings = requires(R r) {
    { r.nullStrings } -> std::convertible_to<std::vector<std::string>>;
};

// One stored member of a record struct: its name in the stream and the struct member it lives in.
template <typename R>
struct RecordMemberBinding {
    using Member = std::variant<int R::*, bool R::*, float R::*, std::string R::*, std::vector<int> R::*>;
    const char* name;
    Member member;
};

// The stream schema and the conversions for one record struct, built from its member table.
template <typename R>
class RecordBinding {
public:
    RecordBinding(std::string className, std::vector<RecordMemberBinding<R>> members)
        : members_(std::move(members)) {
        schema_.className = std::move(className);
        for (const auto& m : members_) {
            static constexpr RecordKind kinds[] = {RecordKind::Int32, RecordKind::Bool, RecordKind::Float,
                                                   RecordKind::String, RecordKind::Int32List};
            schema_.members.push_back({m.name, kinds[m.member.index()]});
        }
        checked_ = CheckedRecordSchema::Of(schema_);
    }

    const RecordSchema& Schema() const { return schema_; }
    // The schema checked once, when the member table is sound (it always is for the game's records).
    const std::optional<CheckedRecordSchema>& Checked() const { return checked_; }

    RecordValue ToValue(const R& r) const {
        RecordValue v;
        for (const auto& m : members_) {
            std::visit(
                [&](auto ptr) {
                    using T = std::remove_cvref_t<decltype(r.*ptr)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        if ((r.*ptr).empty() && IsNull(r, m.name)) {
                            v.fields.emplace_back(std::optional<std::string>());
                        } else {
                            v.fields.emplace_back(std::optional<std::string>(r.*ptr));
                        }
                    } else if constexpr (std::is_same_v<T, int>) {
                        v.fields.emplace_back(static_cast<int32_t>(r.*ptr));
                    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
                        v.fields.emplace_back(std::vector<int32_t>((r.*ptr).begin(), (r.*ptr).end()));
                    } else {
                        v.fields.emplace_back(r.*ptr);
                    }
                },
                m.member);
        }
        return v;
    }

    // The value's fields into a record; a null string reads as empty (and is listed, for a record
    // that keeps them).
    R FromValue(const RecordValue& v) const {
        R r;
        for (size_t i = 0; i < members_.size() && i < v.fields.size(); ++i) {
            const RecordField& f = v.fields[i];
            std::visit(
                [&](auto ptr) {
                    using T = std::remove_cvref_t<decltype(r.*ptr)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        if (auto* s = std::get_if<std::optional<std::string>>(&f)) {
                            r.*ptr = s->value_or(std::string());
                            if constexpr (KeepsNullStrings<R>) {
                                if (!s->has_value()) {
                                    r.nullStrings.emplace_back(members_[i].name);
                                }
                            }
                        }
                    } else if constexpr (std::is_same_v<T, int>) {
                        if (auto* x = std::get_if<int32_t>(&f)) {
                            r.*ptr = *x;
                        }
                    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
                        if (auto* x = std::get_if<std::vector<int32_t>>(&f)) {
                            r.*ptr = std::vector<int>(x->begin(), x->end());
                        }
                    } else {
                        if (auto* x = std::get_if<T>(&f)) {
                            r.*ptr = *x;
                        }
                    }
                },
                members_[i].member);
        }
        return r;
    }

private:
    // A listed member that is still empty (a value set since is written as it is).
    static bool IsNull(const R& r, const char* name) {
        if constexpr (KeepsNullStrings<R>) {
            for (const auto& n : r.nullStrings) {
                if (n == name) {
                    return true;
                }
            }
        }
        return false;
    }

    std::optional<CheckedRecordSchema> checked_;
    RecordSchema schema_;
    std::vector<RecordMemberBinding<R>> members_;
};

} // namespace vesk
