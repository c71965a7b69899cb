#include <ksenv/Constants.h>

namespace KS {

// clang-format off
const std::array<std::string, 19> g_codeStrings = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "12", "11", "13", "14", "15", "16", "17", "18", "19",
};

const std::string g_systemWord = "系统";

const std::array<std::string, 13> g_applicationNames = {
    "vq_login", "vq_logout", "future_trade", "future_quote", "stock_trade", "stock_quote", "proxy", "webservice",
    "managerservice", "tradingmonitor", "riskcontrol", "indexservice", "brokerservice",
};

const std::array<std::string, 21> g_riskControlTaskNames = {
    "rc_acc",    "rc_acc_polling",    "rc_acc_test",
    "rc_pd",     "rc_pd_polling",     "rc_pd_test",
    "rc_gd",     "rc_gd_polling",     "rc_gd_test",
    "rc_grp",    "rc_grp_polling",    "rc_grp_test",
    "rc_prdgrp", "rc_prdgrp_polling", "rc_prdgrp_test",
    "rc_pdu",    "rc_pdu_polling",    "rc_pdu_test",
    "rc_dp",     "rc_dp_polling",     "rc_dp_test",
};

const std::array<std::string, 3> g_separators = {"", "|", ""};

const std::array<std::string, 37> g_repoProductCodes = {
    "204001", "204002", "204003", "204004", "204007", "204014", "204028", "204091", "204182",
    "131810", "131811", "131800", "131809", "131801", "131802", "131803", "131805", "131806",
    "/",
    "206001", "206007", "206014", "206021", "206030", "206090", "206180", "206270", "206365",
    "131981", "131982", "131983", "131984", "131985", "131986", "131987", "131988", "131989",
};

const std::array<std::string, 13> g_currencyCodes = {
    "156", "840", "344", "124", "392", "036", "756", "826", "702", "554", "446", "410", "978",
};

const std::array<std::string, 36> g_moduleNames = {
    "zq_itsm_account_group",  "zq_itsm_account",             "zq_itsm_asset",          "zq_itsm_auth_template",
    "zq_itsm_category",       "zq_itsm_credit",              "zq_itsm_data_statistics", "zq_itsm_department",
    "zq_itsm_gradefund",      "zq_itsm_institution",         "zq_itsm_instrument_fee", "zq_itsm_loan_repurchase",
    "zq_itsm_login",          "zq_itsm_platform_and_broker", "zq_itsm_product_group",  "zq_itsm_product",
    "zq_itsm_quoter_source",  "zq_itsm_rcapproval",          "zq_itsm_rcglobal",       "zq_itsm_rctemplate",
    "zq_itsm_role",           "zq_itsm_sys_log",             "zq_itsm_sys_setting",    "zq_itsm_sys_status",
    "zq_itsm_sys_topology",   "zq_itsm_tradedate",           "zq_itsm_user",           "zq_itsm_utils",
    "zq_itsm_welcome",        "zq_itsm_rcreport",            "zq_itsm_distribute",     "zq_itsm_portfoli",
    "zq_itsm_valuation",      "zq_itsm_newportfoli",         "zq_itsm_otcdata",        "zq_itsm_bondinfo_detail",
};

const std::array<std::string, 8> g_tradeWords = {"buy", "sell", "pos", "compact", "buypos", "sellpos", "_", "@"};

const std::string g_maxDate = "20990101";
// clang-format on

} // namespace KS
