-- This installation's own settings. The client rewrites values in this file and keeps everything else.
customer = {
    g_update_url = "http://127.0.0.1:8080/update/",
    g_bswitchZqservice = false,
    g_bIPSpeedPriority = true,
    g_bQuoterSpeedPriority = false,
    g_update_interval = 14400,
    g_update_user = "updater",
    g_company = "青岚资产管理",
    g_theme = "light",
    g_zqservice_address = "127.0.0.1:7001",
    g_defaultPorts = {
        proxy = "7300",
        proxy_backup = "7300",
        zqquoter = "7300",
    },
    client = {
        app = {
            cascadePort = 56032,
            directlyCascade = 1,
        },
        client_zqservice = {
            isUseSSL = 0,
            maxConnectNum = 8,
            sslCaPath = "../config/ca.pem",
        },
        zqaddress = {
            server = "上海主站:127.0.0.1:7001,深圳备站:127.0.0.1:7002",
            proxy = "127.0.0.1:7300",
            gmserver = "国密主站:127.0.0.1:7101",
        },
        zqproxy = {
            type = "0",
            ip = "",
            port = "0",
            username = "",
            password = "",
        },
    },
}
