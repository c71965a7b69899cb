function getAlgoName()
    return "getCustomAlgorithmsHelpParam"
end

function getCustomAlgorithmsHelpParam()
    return [[{"content": {"m_strTitle": "自定义算法说明", "m_strText": "自定义算法由管理员配置后下发。"}}]]
end
