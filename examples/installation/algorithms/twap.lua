function getAlgoName()
    return "getTwapParam"
end

function getTwapParam()
    return [[{"content": {
        "m_strAlgoName": "TWAP",
        "m_vParams": [
            {"m_nParamId": 6001, "m_strName": "下单间隔（秒）", "m_strValueText": "30"},
            {"m_nParamId": 6061, "m_strName": "量比", "m_strKeyText": "量比上限"}
        ],
        "m_vVisibleParams": [
            {"m_nParamId": 9994, "m_strName": "量比", "m_strRatioText": "20.00", "m_strVisibleText": ""}
        ]
    }}]]
end
