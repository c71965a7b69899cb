function getAlgoName()
    return "getIntradayParam"
end

function getIntradayParam()
    return [[{"content": {
        "m_strAlgoName": "INTRADAY",
        "m_vParams": [
            {"m_nParamId": 6002, "m_strName": "底仓比例", "m_strValueText": "50"}
        ],
        "m_vStrategyParams": [
            {"m_nParamId": 1, "m_strName": "策略", "m_strKeyText": "稳健,积极", "m_strValueText": "steady,active"}
        ]
    }}]]
end
