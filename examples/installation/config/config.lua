-- The client's configuration, as it is shipped. What differs between installations is in
-- config_local/customer.lua. All firms are invented and all addresses are this machine's.

-- Defines the table `customer`. The working directory is the client's bin directory.
customer = {}
local customerPath = "../config_local/customer.lua"
local customerFile = io.open(customerPath)
if customerFile then
    customerFile:close()
    dofile(customerPath)
end

--
-- Texts in the forms that the library reads
--

local function quoted(text)
    local escapes = { ['"'] = '\\"', ["\\"] = "\\\\", ["\n"] = "\\n", ["\r"] = "\\r" }
    return '"' .. tostring(text):gsub('["\\\n\r]', escapes) .. '"'
end

local function json(value)
    if type(value) == "string" then
        return quoted(value)
    elseif type(value) ~= "table" then
        return tostring(value)
    end

    local items = {}
    if #value > 0 or next(value) == nil then
        for _, item in ipairs(value) do
            items[#items + 1] = json(item)
        end
        return "[" .. table.concat(items, ",") .. "]"
    end
    for key, item in pairs(value) do
        items[#items + 1] = quoted(key) .. ":" .. json(item)
    end
    return "{" .. table.concat(items, ",") .. "}"
end

local function list(records)
    return function() return json({ content = records }) end
end

--
-- Settings by application name
--

local applications = {
    clientVersion = { m_strVersion = "institutional 2.4.1" },

    clientGlobal = {
        m_nVersionId = 2,
        m_strLocalInfoText = "127.0.0.1:7001",
        m_strGmLocalInfoText = "127.0.0.1:7101",
        m_strLocalInfoExtra = "desk-01",
        m_strLogConfigFile = "log4cxx.properties",
        m_strPythonLibUrl = "http://127.0.0.1:8080/python/",
        m_strItsmClientLibUrl = "http://127.0.0.1:8080/itsm/",
        m_strRiskUrl = "http://127.0.0.1:8080/risk/",
        m_strUpdaterTagName = "stable",
        m_bIncrementUpdater = 1,
        m_bMultiClient = false,
        m_bShowLastLoginInfo = true,
        m_nBasketStockMinInterval = 5,
        m_nOrderFileTimeout = 90,
        m_nCommandThreadNum = 4,
        m_strUseNewCalc = "201,202",
        m_queryRawInterval = "1:30,2:60",
        m_noPartAssertMerge = "301",
    },

    interbankBondInfoConfig = {
        m_nValue1 = 1,
        m_nValue2 = 365,
        m_strNumberList = "1,7,14,21",
        m_strTextList = "T+0,T+1",
        m_strNameListA = "国债,政策性金融债,企业债",
        m_strIdListA = "1,2,5",
        m_strNameListB = "固定利率,浮动利率",
        m_strIdListB = "10,20",
        m_strNameListC = "券款对付,见券付款,见款付券",
    },

    interbankCounterpartyConfig = {
        m_strList1 = "商业银行,证券公司,基金公司",
        m_strList2 = "甲类,乙类,丙类",
        m_strList3 = "境内,境外",
        m_strList4 = "AAA,AA+,AA",
        m_strList5 = "正常,暂停",
    },
}

function getConfigByAppName(name)
    return json(assert(applications[name], "unknown application"))
end

--
-- Platforms and order limits
--

-- Only quote platforms have a quoter type.
local function platform(id, name, abbreviation, tag, quoterType)
    return {
        m_nId = id,
        m_nType = 1,
        m_strName = name,
        m_strAbbrName = abbreviation,
        m_strLogo = tag .. ".png",
        m_strBrokerTag = tag,
        m_strQuoterTag = tag .. "_quote",
        m_nQuoterType = quoterType,
    }
end

getFuturePlatforms = list {
    platform(101, "松涧期货实盘", "松涧", "songjian"),
    platform(102, "松涧期货仿真", "松涧仿真", "songjian_sim"),
}
getStockPlatforms = list {
    platform(201, "青岚证券集中交易", "青岚", "qinglan"),
    platform(202, "青岚证券极速柜台", "青岚极速", "qinglan_fast"),
}
getCreditPlatforms = list { platform(301, "青岚证券融资融券", "青岚两融", "qinglan_credit") }
getGoldPlatforms = list { platform(401, "霁川贵金属", "霁川", "jichuan") }
getFutureOptionPlatforms = list { platform(501, "松涧期货期权", "松涧期权", "songjian_option") }
getStockOptionPlatforms = list { platform(601, "青岚证券股票期权", "青岚期权", "qinglan_option") }
getHGTPlatforms = list { platform(701, "青岚证券沪港通", "青岚沪港", "qinglan_hgt") }
getNew3BoardPlatforms = list { platform(1001, "青岚证券股转", "青岚股转", "qinglan_neeq") }
getSgtPlatforms = list { platform(1101, "青岚证券深港通", "青岚深港", "qinglan_sgt") }
getWaiPanPlatforms = list { platform(1401, "远屿环球期货", "远屿", "yuanyu") }
getWPIBPlatforms = list { platform(1501, "远屿环球证券", "远屿证券", "yuanyu_ib") }

getFutureQuotePlatforms = list { platform(151, "松涧期货行情", "松涧", "songjian", 1) }
getStockQuotePlatforms = list {
    platform(251, "青岚沪深行情", "青岚", "qinglan", 1),
    platform(252, "青岚十档行情", "青岚十档", "qinglan_l2", 2),
}
getGoldQuotePlatforms = list { platform(451, "霁川贵金属行情", "霁川", "jichuan", 1) }
getFutureOptionQuotePlatforms = list { platform(551, "松涧期权行情", "松涧", "songjian", 1) }
getStockOptionQuotePlatforms = list { platform(651, "青岚期权行情", "青岚", "qinglan", 1) }
getHGTQuotePlatforms = list { platform(751, "青岚沪港通行情", "青岚", "qinglan", 1) }
getNew3BoardQuotePlatforms = list { platform(1051, "青岚股转行情", "青岚", "qinglan", 1) }
getSgtQuotePlatforms = list { platform(1151, "青岚深港通行情", "青岚", "qinglan", 1) }
getWaiPanQuoterPlatforms = list { platform(1451, "远屿外盘行情", "远屿", "yuanyu", 1) }

getFutureOrderLimits = list {
    { m_strOrderLimitKey = "rb", m_nMaxLimitOrderVolume = 500, m_nMaxMarketOrderVolume = 60 },
    { m_strOrderLimitKey = "IF", m_nMaxLimitOrderVolume = 20, m_nMaxMarketOrderVolume = 10 },
}

--
-- Addresses, proxy and service settings
--

-- The client rewrites these blocks in customer.lua. One that it had to add may stand in either table.
function getZqClientConfig()
    local lines = {}
    for _, section in ipairs { "zqaddress", "zqproxy", "client_zqservice", "app" } do
        lines[#lines + 1] = "[" .. section .. "]"
        for key, value in pairs(customer.client and customer.client[section] or customer[section] or {}) do
            lines[#lines + 1] = key .. " = " .. quoted(value)
        end
    end
    return table.concat(lines, "\n")
end
