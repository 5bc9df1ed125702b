#pragma once
// AlliancePrivileges: the names of the privileges the alliance windows and services test with
// AllianceGameData::HasPermission. What a rank may do is the game data's privileges table; a
// name the table lacks is denied.

namespace vyk::quillon {

struct AlliancePrivileges {
  static constexpr const char* ACCEPT_MEMBERS = "Accept_Members";
  static constexpr const char* CHANGE_FLAG = "Change_Flag";
  static constexpr const char* CHANGE_NAME = "Change_Name";
  static constexpr const char* CHANGE_RECRUITMENT_TYPE = "Change_Recruitment_Type";
  static constexpr const char* DEMOTE_MEMBERS = "Demote_Members";
  static constexpr const char* DISBAND = "Disband";
  static constexpr const char* INVITE_PLAYERS = "Invite_Players";
  static constexpr const char* KICK_MEMBERS = "Kick_Members";
  static constexpr const char* MAIL_ALL = "Mail_All";
  static constexpr const char* PROMOTE_MEMBERS = "Promote_Members";
  static constexpr const char* RENAME_RANKS = "Rename_Ranks";
  static constexpr const char* RESEARCH_TECH_ORDER = "Research_Tech_Order";
  static constexpr const char* SET_LANGUAGE = "Set_Language";
  static constexpr const char* SET_MESSAGE = "Set_Message";
  static constexpr const char* SET_POWER_REQUIRED = "Set_Power_Required";
  static constexpr const char* TRANSFER_LEADERSHIP = "Transfer_Leadership";
  static constexpr const char* ALL[] = {ACCEPT_MEMBERS, CHANGE_FLAG,      CHANGE_NAME,          CHANGE_RECRUITMENT_TYPE,
                                        DEMOTE_MEMBERS, DISBAND,          INVITE_PLAYERS,       KICK_MEMBERS,
                                        MAIL_ALL,       PROMOTE_MEMBERS,  RENAME_RANKS,         RESEARCH_TECH_ORDER,
                                        SET_LANGUAGE,   SET_MESSAGE,      SET_POWER_REQUIRED,   TRANSFER_LEADERSHIP};
};

}  // namespace vyk::quillon
