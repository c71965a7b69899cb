-- The markets' display names. This file is in GBK.
MarketNameConfig = {
    { market = "SH", cnname = "上海证券" },
    { market = "SZ", cnname = "深圳证券" },
    { market = "BJ", cnname = "北京证券" },
    { market = "SF", cnname = "上海期货" },
    { market = "HK", cnname = "香港市场" },
    { market = "PRO", cnname = "专业" },
}
