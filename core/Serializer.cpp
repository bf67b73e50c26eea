/*
 * Turns the two progress records into text and back. Each record type has one member table, held
 * in a binding that is built on first use and shared by writing and reading. Writing goes from
 * struct to a generic list of fields to text; reading runs the same path backwards and returns
 * nothing if a step fails. Fields and members are matched by position alone, so the two directions
 * agree only because they walk the same table. The templates hold the shared logic, and the public
 * functions just choose the binding.
 */
#include "core/Serializer.h"

namespace vesk {

// No field kind is written in the table: RecordBinding derives it from the type of the member
// pointer, so an int member becomes Int32 and a std::vector<int> becomes Int32List. Changing a
// member's type in VeskData therefore changes the schema with no edit here. A member of a type
// other than int, bool, float, std::string or std::vector<int> does not compile as a row.
const RecordBinding<VeskData>& Serializer::VeskDataBinding() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Row order is field order: inserting, moving or removing a row shifts each field
    // after it. The quoted names become the schema's member names, so their spelling, odd as in
    // "strManagerQuset", is part of the stored format and must not be tidied along with a renamed
    // struct member.
    static const RecordBinding<VeskData> binding(
        "VeskData", {
                        {"ManagerQuestItem_Radio", &VeskData::ManagerQuestItem_Radio},
                        {"ManagerQuestItem_Bolt", &VeskData::ManagerQuestItem_Bolt},
                        {"ManagerQuestItem_SeeweedJuice", &VeskData::ManagerQuestItem_SeeweedJuice},
                        {"strManagerQuset", &VeskData::strManagerQuset},
                        {"questTime", &VeskData::questTime},
                        {"delivery_NPC1", &VeskData::delivery_NPC1},
                        {"delivery_varietystore", &VeskData::delivery_varietystore},
                        {"PopOwnerQuest_Sugar", &VeskData::PopOwnerQuest_Sugar},
                        {"PopOwnerQuest_SKyV", &VeskData::PopOwnerQuest_SKyV},
                        {"PopOwnerQuest_SpeacialSeaweed", &VeskData::PopOwnerQuest_SpeacialSeaweed},
                        {"SpeacialSeaweedQuest", &VeskData::SpeacialSeaweedQuest},
                        {"strEnableChessQuest", &VeskData::strEnableChessQuest},
                        {"ChessQuestIndex", &VeskData::ChessQuestIndex},
                        {"strEnableCopperwire", &VeskData::strEnableCopperwire},
                        {"CopperWireIndex", &VeskData::CopperWireIndex},
                        {"strSteeldoorPasswordQuest", &VeskData::strSteeldoorPasswordQuest},
                        {"steeldoorQuestCoin", &VeskData::steeldoorQuestCoin},
                        {"steelManDrinkCount", &VeskData::steelManDrinkCount},
                        {"steelKeeperPos", &VeskData::steelKeeperPos},
                        {"strCoinQuest", &VeskData::strCoinQuest},
                        {"Part2PasswordQuest", &VeskData::Part2PasswordQuest},
                        {"part2_subQuest", &VeskData::part2_subQuest},
                        {"fruitQuest", &VeskData::fruitQuest},
                        {"fruitCount", &VeskData::fruitCount},
                        {"fullTimeFamerQuest", &VeskData::fullTimeFamerQuest},
                        {"AccesscardQuest", &VeskData::AccesscardQuest},
                        {"LighterCount", &VeskData::LighterCount},
                        {"SteelLeverCount", &VeskData::SteelLeverCount},
                        {"WarehouseKeyCount", &VeskData::WarehouseKeyCount},
                        {"FireQuest", &VeskData::FireQuest},
                        {"Part3_MainAccessCard", &VeskData::Part3_MainAccessCard},
                        {"deliveryManQuest", &VeskData::deliveryManQuest},
                        {"FactoryManagerQuest", &VeskData::FactoryManagerQuest},
                        {"FactorydoctorQuest", &VeskData::FactorydoctorQuest},
                        {"EngineerComputerQuest", &VeskData::EngineerComputerQuest},
                        {"StartEscapeQuest", &VeskData::StartEscapeQuest},
                        {"EscapeNumber", &VeskData::EscapeNumber},
                        {"EscapeSubQuestNumber", &VeskData::EscapeSubQuestNumber},
                        {"isEnableEmergency", &VeskData::isEnableEmergency},
                        {"FactoryEscapeQuest", &VeskData::FactoryEscapeQuest},
                        {"FactoryGetPill", &VeskData::FactoryGetPill},
                        {"FactorySelectMemeber", &VeskData::FactorySelectMemeber},
                        {"FactoryDrug", &VeskData::FactoryDrug},
                        {"Part5_1EventCount", &VeskData::Part5_1EventCount},
                        {"PartyroomQuest", &VeskData::PartyroomQuest},
                        {"killGuard", &VeskData::killGuard},
                        {"DeadManMoveQuest", &VeskData::DeadManMoveQuest},
                        {"CCTVQuest", &VeskData::CCTVQuest},
                        {"DroneCheck", &VeskData::DroneCheck},
                        {"MoveDoor", &VeskData::MoveDoor},
                        {"Part5_2EventCount", &VeskData::Part5_2EventCount},
                        {"PartyroomQuest5_2", &VeskData::PartyroomQuest5_2},
                        {"MoveGuard", &VeskData::MoveGuard},
                        {"CCTV_Part5_2", &VeskData::CCTV_Part5_2},
                    });
    return binding;
}

// Has its own static, so asking for one binding does not build the other. A GameManagerData member
// without a row here is not written, and after a load it holds whatever a newly made
// GameManagerData holds. A new member that must survive a save therefore needs a row as well as a
// declaration.
const RecordBinding<GameManagerData>& Serializer::DataBinding() {
    // The data record is a class nested in the game manager; the stream names it so.
    static const RecordBinding<GameManagerData> binding(
        "GameManager+Data", {
                                {"memoryCard_1", &GameManagerData::memoryCard_1},
                                {"memoryCard_2", &GameManagerData::memoryCard_2},
                                {"memoryCard_3", &GameManagerData::memoryCard_3},
                                {"memoryCard_4", &GameManagerData::memoryCard_4},
                                {"memoryCard_5", &GameManagerData::memoryCard_5},
                                {"memoryCard_6", &GameManagerData::memoryCard_6},
                                {"memoryCard_7", &GameManagerData::memoryCard_7},
                                {"memoryCard_8", &GameManagerData::memoryCard_8},
                                {"memoryCard_9", &GameManagerData::memoryCard_9},
                                {"memoryCard_10", &GameManagerData::memoryCard_10},
                                {"memoryCard_11", &GameManagerData::memoryCard_11},
                                {"EndingCard_1", &GameManagerData::EndingCard_1},
                                {"EndingCard_2", &GameManagerData::EndingCard_2},
                                {"EndingCard_3", &GameManagerData::EndingCard_3},
                                {"EndingCard_4", &GameManagerData::EndingCard_4},
                                {"EndingCard_5", &GameManagerData::EndingCard_5},
                                {"EndingCard_6", &GameManagerData::EndingCard_6},
                                {"EndingCard_7", &GameManagerData::EndingCard_7},
                                {"EndingCard_8", &GameManagerData::EndingCard_8},
                                {"EndingCard_9", &GameManagerData::EndingCard_9},
                                {"spoon", &GameManagerData::spoon},
                                {"stringline", &GameManagerData::stringline},
                                {"Brokenparts", &GameManagerData::Brokenparts},
                                {"Letter", &GameManagerData::Letter},
                                {"ChurchPass", &GameManagerData::ChurchPass},
                                {"FarmPass", &GameManagerData::FarmPass},
                                {"Lamptownbrooch", &GameManagerData::Lamptownbrooch},
                                {"wateringCan", &GameManagerData::wateringCan},
                                {"Map", &GameManagerData::Map},
                                {"Accesscard", &GameManagerData::Accesscard},
                                {"FactoryBrooch", &GameManagerData::FactoryBrooch},
                                {"engineerBrooch", &GameManagerData::engineerBrooch},
                                {"sleepingpill", &GameManagerData::sleepingpill},
                                {"Juice", &GameManagerData::Juice},
                                {"slpeepingJuice", &GameManagerData::slpeepingJuice},
                                {"SubmarinKey", &GameManagerData::SubmarinKey},
                                {"FulltimeFamer", &GameManagerData::FulltimeFamer},
                                {"FactoryPill", &GameManagerData::FactoryPill},
                                {"PillRecipe", &GameManagerData::PillRecipe},
                                {"DroneBook", &GameManagerData::DroneBook},
                                {"isShootPoolGuard", &GameManagerData::isShootPoolGuard},
                                {"isDeadGateKeeper", &GameManagerData::isDeadGateKeeper},
                                {"isBindGateKeeper", &GameManagerData::isBindGateKeeper},
                                {"EndingList", &GameManagerData::EndingList},
                                {"Drug", &GameManagerData::Drug},
                                {"BGM", &GameManagerData::BGM},
                                {"FX", &GameManagerData::FX},
                                {"language", &GameManagerData::language},
                                {"isEscapeShip", &GameManagerData::isEscapeShip},
                                {"isChoiceMember", &GameManagerData::isChoiceMember},
                                {"RingerGameSuccess", &GameManagerData::RingerGameSuccess},
                            });
    return binding;
}

namespace {
// A failed encoding comes back as an empty string, with no error text. Decode refuses empty text,
// so a failed write that is read again gives no record at all, not a record full of defaults. A
// caller that must tell failure from success has to test the result for emptiness.
template <typename R>
std::string Encode(const RecordBinding<R>& binding, const R& record) {
    // Produces one field per table row, in row order. An empty string member is written as null
    // only if the record type keeps a nullStrings list and that list names the member; otherwise
    // it is written as an empty string.
    const RecordValue value = binding.ToValue(record);
    // The checked schema is made once in the binding's constructor, so it is reused here for each
    // record instead of being made again per save. If the constructor got no checked schema, the
    // plain one describes the same members and is used in its place.
    auto text = binding.Checked() ? EncodeRecordText(*binding.Checked(), value)
                                  : EncodeRecordText(binding.Schema(), value);
    return text.value_or(std::string());
}

// Either a complete pass through the decoder yields a record or the caller gets nullopt; no
// half-filled record is handed out. The error pointer may be null, which is the default in both
// public read functions.
template <typename R>
std::optional<R> Decode(const RecordBinding<R>& binding, std::string_view text, std::string* error) {
    // Caught before the decoder runs, so empty text gives this fixed message whichever record type
    // is being read.
    if (text.empty()) {
        if (error) {
            *error = "empty record text";
        }
        return std::nullopt;
    }
    // Makes the same choice between checked and plain schema as Encode, so a text is read with the
    // member list it was written with. The error pointer is passed on as received, null included.
    auto value = binding.Checked() ? DecodeRecordText(*binding.Checked(), text, error)
                                   : DecodeRecordText(binding.Schema(), text, error);
    if (!value) {
        return std::nullopt;
    }
    // Filling is by position and tolerant: it stops at the shorter of table and field list, and a
    // field holding another type than its member is skipped. With three rows and two fields, the
    // first two members are set and the third keeps its default. A null string reads as empty, and
    // a record type with nullStrings also notes the member's name, so an unchanged record writes
    // the null again.
    return binding.FromValue(*value);
}
} // namespace

// The argument's type selects the overload and with it the table, so a record cannot be written
// with the other type's schema.
std::string Serializer::ObjectToStringSerialize(const VeskData& record) {
    return Encode(VeskDataBinding(), record);
}

std::string Serializer::ObjectToStringSerialize(const GameManagerData& record) {
    return Encode(DataBinding(), record);
}

std::optional<VeskData> Serializer::Deserialize(std::string_view text, std::string* error) {
    return Decode(VeskDataBinding(), text, error);
}

// Has a name of its own because it takes the same parameters as Deserialize, and C++ cannot
// overload on the return type alone.
std::optional<GameManagerData> Serializer::DeserializeData(std::string_view text, std::string* error) {
    return Decode(DataBinding(), text, error);
}

} // namespace vesk
